// The shipped levels: they load, they match the catalogue's modes, and their design keeps the
// promises the race makes (every terrain and shape in each mode, hints that point at an offered
// shape, a gentle start).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "profile/GameData.h"
#include "race/autoplay/Autopilot.h"
#include "race/track/LevelLoader.h"
#include "race/track/TrackBuilder.h"

namespace mr::test {

class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { set = new LevelSet(loadLevelSet(Resources())); }
    static void TearDownTestSuite() {
        delete set;
        set = nullptr;
    }
    static LevelSet* set;
};
LevelSet* ShippedLevels::set = nullptr;

TEST_F(ShippedLevels, LoadWithoutErrorsAndMatchTheCatalogueModes) {
    ASSERT_TRUE(set->ok()) << set->errors.front();
    GameData data = GameData::Load(Resources());
    ASSERT_EQ(set->modes.size(), data.Modes.size());
    for (size_t m = 0; m < set->modes.size(); ++m) {
        EXPECT_EQ(set->modes[m].Name, data.Modes[m].Name);
        EXPECT_EQ(set->modes[m].Levels.size(), data.Modes[m].Levels.size()) << set->modes[m].Name;
        EXPECT_EQ(set->modes[m].Levels.size(), 30u);
    }
    EXPECT_GE(set->bonus.size(), 3u);
    for (const LevelFile& b : set->bonus) {
        EXPECT_EQ(b.offered(), std::vector<Shapes>{Shapes::HoverBoard}) << b.path;
        bool cash = false;
        for (const LevelSegment& s : b.track) cash |= s.kind == SegmentKind::Cash && s.offset != 0.0f;
        EXPECT_TRUE(cash) << b.path << ": a bonus level needs cash to steer into";
    }
}

TEST_F(ShippedLevels, EachModeHasEveryTerrainAndEveryShapeButTheBoard) {
    for (const LevelSet::Mode& mode : set->modes) {
        std::set<SegmentKind> kinds;
        std::set<Shapes> shapes;
        for (const LevelFile& l : mode.Levels) {
            for (const LevelSegment& s : l.track) kinds.insert(s.kind);
            for (Shapes s : l.offered()) shapes.insert(s);
        }
        for (SegmentKind k :
             {SegmentKind::Ground, SegmentKind::Stairs, SegmentKind::Cliff, SegmentKind::Drop,
              SegmentKind::Gap, SegmentKind::Water, SegmentKind::Ice, SegmentKind::Sand, SegmentKind::Bridge,
              SegmentKind::Obstacle, SegmentKind::Bucket, SegmentKind::Balls, SegmentKind::Wall,
              SegmentKind::Ramp, SegmentKind::Cash, SegmentKind::Finish})
            EXPECT_TRUE(kinds.count(k)) << mode.Name << " lacks " << segmentKindName(k);
        for (int i = 0; i < kShapeCount; ++i) {
            Shapes s = static_cast<Shapes>(i);
            EXPECT_EQ(shapes.count(s) == 1, s != Shapes::HoverBoard) << mode.Name << ": " << shapeName(s);
        }
    }
}

// The terrain a level holds must be crossable by a shape it offers; these are the shapes the hand
// hints and the computer racers reach for there.
TEST_F(ShippedLevels, TerrainIsMetByAnOfferedShape) {
    struct Need {
        SegmentKind kind;
        std::vector<Shapes> anyOf;
    };
    const Need needs[] = {
        {SegmentKind::Water, {Shapes::Boat}},
        {SegmentKind::Ice, {Shapes::SnowBus}},
        {SegmentKind::Sand, {Shapes::QuadBike}},
        {SegmentKind::Obstacle, {Shapes::Tank, Shapes::AirPlane}},
        {SegmentKind::Bucket, {Shapes::Tank, Shapes::AirPlane}},
        {SegmentKind::Balls, {Shapes::ZombieTruck, Shapes::Human}},
        {SegmentKind::Wall, {Shapes::AirPlane}},
        {SegmentKind::Gap, {Shapes::Parachute, Shapes::AirPlane}},
        {SegmentKind::Bridge, {Shapes::Scooter, Shapes::Human}},
        {SegmentKind::Stairs, {Shapes::Human, Shapes::AirPlane}},
        {SegmentKind::Cliff, {Shapes::Human, Shapes::AirPlane}},
    };
    for (const LevelSet::Mode& mode : set->modes)
        for (const LevelFile& l : mode.Levels)
            for (const Need& n : needs) {
                bool has = false;
                for (const LevelSegment& s : l.track) has |= s.kind == n.kind;
                if (!has) continue;
                bool met = false;
                for (Shapes s : n.anyOf) met |= l.offers(s);
                EXPECT_TRUE(met) << l.path << ": " << segmentKindName(n.kind) << " without a shape for it";
            }
}

// The computer racers only rethink their shape when the runner, the car or the truck is on offer;
// without one a racer parked in the wrong shape never moves again.
TEST_F(ShippedLevels, EveryLevelOffersARunnerCarOrTruck) {
    for (const LevelSet::Mode& mode : set->modes)
        for (const LevelFile& l : mode.Levels)
            EXPECT_TRUE(l.offers(Shapes::Human) || l.offers(Shapes::Car) || l.offers(Shapes::ZombieTruck))
                << l.path;
}

TEST_F(ShippedLevels, EarlyLevelsOfferTwoShapesLaterOnesThree) {
    for (const LevelSet::Mode& mode : set->modes)
        for (size_t i = 0; i < mode.Levels.size(); ++i) {
            const size_t n = mode.Levels[i].offered().size();
            if (i < 3) {
                EXPECT_EQ(n, 2u) << mode.Levels[i].path;
            }
            if (i >= 10) {
                EXPECT_EQ(n, 3u) << mode.Levels[i].path;
            }
        }
}

}  // namespace mr::test

namespace mr::test {

// A shape on a button is there because the level's terrain rewards it: a skilled run uses each.
TEST_F(ShippedLevels, EveryOfferedShapeIsWorthTakingSomewhere) {
    for (const LevelSet::Mode& mode : set->modes)
        for (const LevelFile& l : mode.Levels) {
            Engine engine;
            GameObject& lane = engine.createObject("Lane");
            LanePlan plan = TrackBuilder(engine).buildLane(lane, l.track, {0.0f, 0.0f, 0.0f});
            std::vector<Shapes> used = planShapes(zonesOf(l, plan), l.offered(), Shapes::Human);
            for (Shapes s : l.offered())
                EXPECT_NE(std::find(used.begin(), used.end(), s), used.end())
                    << l.path << ": " << shapeName(s);
        }
}

}  // namespace mr::test
