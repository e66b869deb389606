/*
 * Builds lanes from segments made by hand, and whole levels from the race content, and looks at
 * the result in three ways: through the plan of spans that buildLane returns, through the tags and
 * meshes in the object tree, and through rays and a runner sent along the lane. A lane is laid end
 * to end, each segment starting at the depth and height where the last one stopped, so a wrong
 * size shifts everything after it. Each test makes its own Engine, which keeps its objects,
 * physics and race state apart from the others.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/LevelShapeShifting.h"
#include "race/RaceServices.h"
#include "race/RacerBuilder.h"
#include "race/track/RaceContent.h"
#include "race/track/TrackBuilder.h"

namespace mr::test {

namespace {
// Stairs climb by their rise and not by their height, so they get a rise equal to their length:
// seg(Stairs, 3) goes up 3 over 3 units, the steepest a level file may ask for. Fields not set
// here keep their defaults, and callers fill in counts, pushers and stoppers afterwards.
LevelSegment seg(SegmentKind k, float length, float height = 0.0f) {
    LevelSegment s;
    s.kind = k;
    s.length = length;
    s.height = height;
    if (k == SegmentKind::Stairs) s.rise = length;
    return s;
}

// Counts the object itself and everything below it. A tag not met before starts from 0, and counts
// are added to what the map already holds, so each use needs a fresh map.
void countTags(GameObject& o, std::map<std::string, int>& tags) {
    ++tags[o.tag()];
    for (const auto& c : o.children()) countTags(*c, tags);
}

// Searches depth first and returns the mesh of the first object that has both the name and a
// MeshRenderer. An object with the name alone is passed over, but its children are still searched.
// The result is null when nothing fits, and the pointer is only borrowed from the renderer.
const Mesh* meshNamed(const GameObject& o, std::string_view name) {
    if (o.name() == name)
        if (auto* r = o.getComponent<MeshRenderer>()) return r->mesh().get();
    for (const auto& c : o.children())
        if (const Mesh* m = meshNamed(*c, name)) return m;
    return nullptr;
}
}  // namespace

TEST(TrackBuilder, EveryKindLaysItsTaggedPiecesInOrder) {
    Engine engine;
    GameObject& lane = engine.createObject("Lane");
    LevelSegment water = seg(SegmentKind::Water, 12);
    water.pushers = {{2.0f, 3.0f}};
    water.stopperAt = 8.0f;
    LevelSegment balls = seg(SegmentKind::Balls, 8);
    balls.count = 3;
    LevelSegment cash = seg(SegmentKind::Cash, 6);
    cash.count = 4;
    // The checks below pick spans by their place in this list: 1 stairs, 2 cliff, 3 drop, 4 gap, 5
    // water, 13 ramp. A segment added in the middle moves them all.
    const std::vector<LevelSegment> track{
        seg(SegmentKind::Ground, 5),   seg(SegmentKind::Stairs, 3),     seg(SegmentKind::Cliff, 4, 3),
        seg(SegmentKind::Drop, 0, 6),  seg(SegmentKind::Gap, 10, 6),    water,
        seg(SegmentKind::Ice, 6),      seg(SegmentKind::Sand, 6),       seg(SegmentKind::Bridge, 8),
        seg(SegmentKind::Obstacle, 5), seg(SegmentKind::Bucket, 5),     balls,
        seg(SegmentKind::Wall, 8, 5),  seg(SegmentKind::Ramp, 5, 1.5f), cash,
        seg(SegmentKind::Finish, 8)};
    TrackBuilder builder(engine);
    LanePlan plan = builder.buildLane(lane, track, {0.0f, 0.0f, -4.0f});

    ASSERT_EQ(plan.spans.size(), track.size());
    // The spans must join without a step in depth or height, or the racers would meet a hole or a
    // ledge that no segment describes.
    for (size_t i = 1; i < plan.spans.size(); ++i) {
        EXPECT_FLOAT_EQ(plan.spans[i].startZ, plan.spans[i - 1].endZ) << i;
        EXPECT_FLOAT_EQ(plan.spans[i].startY, plan.spans[i - 1].endY) << i;
    }
    // Traced from height 0: the stairs add 3, the cliff adds 3, the drop takes off 6, and the gap
    // of length 10 takes off 0.4 x 10 = 4.
    EXPECT_FLOAT_EQ(plan.spans[1].endY, 3.0f);   // up the stairs
    EXPECT_FLOAT_EQ(plan.spans[2].endY, 6.0f);   // up the cliff
    EXPECT_FLOAT_EQ(plan.spans[3].endY, 0.0f);   // down the drop
    EXPECT_FLOAT_EQ(plan.spans[4].endY, -4.0f);  // the far side of a gap lies 0.4 x its length lower
    // The ramp was asked for with length 5; the other 4 units are the gap that follows it inside
    // the same span.
    EXPECT_FLOAT_EQ(plan.spans[13].endZ - plan.spans[13].startZ, 9.0f);  // a ramp runs on over its gap
    EXPECT_NEAR(plan.finishZ, plan.spans.back().startZ + 1.0f, 1e-4f);
    // One unit in, to stay clear of the border that the water shares with the gap before it.
    EXPECT_EQ(plan.at(plan.spans[5].startZ + 1.0f)->kind, SegmentKind::Water);

    std::map<std::string, int> tags;
    countTags(lane, tags);
    for (const char* t : {"StairSlope", "Cliff", "Water", "BoatPusher", "BoatStopper", "Ice", "Sand",
                          "Bridge", "Obstacle", "Bucket", "TrainBlocker", "Ramp", "FinishA"})
        EXPECT_GT(tags[t], 0) << t;
    // Where a segment has a count, the number of pieces must match it exactly. The other kinds may
    // be built from several pieces, so one or more is enough for them.
    EXPECT_EQ(tags["Ball"], 3);
    EXPECT_EQ(tags["Cash"], 4);
    EXPECT_EQ(tags["FinishA"], 1);
}

// Levels share the dressing of pieces of one size; a piece a hair longer must still get its own.
TEST(TrackBuilder, LevelsShareDressingOnlyBetweenPiecesOfTheSameSize) {
    Engine engine;
    struct Lane {
        float sand, ground;
        const Mesh* ripples = nullptr;
        const Mesh* edge = nullptr;
    };
    // The first two lanes are the same and must share. In the third the ground is longer by just
    // 0.004: rounded to hundredths it would be 10.00 again, and the lane would be handed a bank of
    // the wrong length.
    Lane lanes[] = {{6.0f, 10.0f}, {6.0f, 10.0f}, {6.7f, 10.004f}};
    for (Lane& l : lanes) {
        GameObject& root = engine.createObject("Lane");
        TrackBuilder(engine).buildLane(
            root, {seg(SegmentKind::Sand, l.sand), seg(SegmentKind::Ground, l.ground)}, {0.0f, 0.0f, 0.0f});
        l.ripples = meshNamed(root, "Ripples");
        // The ground is the last segment and so the last child of the lane. Searching from there
        // keeps out any LaneEdge that belongs to the sand.
        GameObject* ground = root.children().back().get();
        l.edge = meshNamed(*ground, "LaneEdge");
        ASSERT_TRUE(l.ripples && l.edge);
    }
    // The pointers are compared, not the contents: the same address means one shared mesh. All
    // three lanes are still alive in the engine here, so an address cannot have been freed and
    // used again.
    EXPECT_EQ(lanes[0].ripples, lanes[1].ripples);
    EXPECT_EQ(lanes[0].edge, lanes[1].edge);
    EXPECT_NE(lanes[0].ripples, lanes[2].ripples);
    EXPECT_NE(lanes[0].edge, lanes[2].edge);
    // Each lane's bank runs exactly its own length.
    EXPECT_FLOAT_EQ(lanes[0].edge->boundsMax().z, 10.0f);
    EXPECT_FLOAT_EQ(lanes[2].edge->boundsMax().z, 10.004f);
    // Longer sand gets more ripples, not the same ones stretched.
    EXPECT_GT(lanes[2].ripples->vertices.size(), lanes[0].ripples->vertices.size());
}

TEST(RaceContent, LevelsBuildTheirLanesOnlyWhenActivated) {
    setLogLevel(LogLevel::Error);
    Engine engine;
    RaceServices::of(engine).standalone.selectedMode = 1;
    RaceServices::of(engine).standalone.selectedLevel = 31;  // wraps to the second level
    registerRaceContent(engine);
    engine.scenes().loadScene("Race");
    engine.tick(1.0f / 60.0f);
    GameController* gc = GameController::instanceOrNull(engine);
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->modes.size(), 2u);
    EXPECT_EQ(gc->modes[1].Name, "Dino");
    EXPECT_EQ(gc->modes[0].Levels.size(), 30u);
    EXPECT_GE(gc->BonusLevel.size(), 3u);
    ASSERT_TRUE(gc->currentLevel);
    // Each mode has 30 levels, so 31 leaves a remainder of 1, and levels are numbered from 0.
    EXPECT_EQ(gc->currentLevel.get(), gc->modes[1].getLevel(1));
    // Each level of both modes adds 1 if its lanes exist, so a sum of 1 means that the current
    // level alone was built. Bonus levels are not part of this count.
    int built = 0;
    for (const auto& mode : gc->modes)
        for (const auto& level : mode.Levels)
            built += level->gameObject().getComponent<LevelTrack>()->built();
    EXPECT_EQ(built, 1);
    LevelTrack* track = activeLevelTrack(engine);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->gameObject().childCount(), 5u);  // the start point and four lanes
    EXPECT_EQ(gc->currentLevel->Title, track->level.Title);
    EXPECT_NE(engine.findWithTag("FinishA"), nullptr);
}

}  // namespace mr::test

namespace mr::test {

// The ground a racer meets along a lane: what is under it and what stands across its way.
TEST(TrackBuilder, DropsSlopeDownAndTheFinishIsATallTrigger) {
    Engine engine;
    GameObject& lane = engine.createObject("Lane");
    const std::vector<LevelSegment> track{seg(SegmentKind::Ground, 5), seg(SegmentKind::Drop, 0, 5),
                                          seg(SegmentKind::Ground, 6), seg(SegmentKind::Finish, 8)};
    LanePlan plan = TrackBuilder(engine).buildLane(lane, track, {0.0f, 0.0f, 0.0f});
    // A frame runs before the first ray, so that the new colliders have taken their places.
    engine.tick(1.0f / 60.0f);
    Physics& physics = Physics::of(engine);
    const float run = dropRun(5.0f);
    // The share of the slope already covered. Halfway, at 0.5, the ray comes down at z = 5 + run /
    // 2 and must meet the ground at -2.5. A sheer step would give 0 or -5 there.
    for (float f : {0.1f, 0.5f, 0.9f}) {
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast({0.0f, 10.0f, 5.0f + run * f}, {0, -1, 0}, hit, 30.0f, kAllLayers, false))
            << f;
        EXPECT_NEAR(hit.point.y, -5.0f * f, 0.05f) << f;
    }
    RaycastHit below;
    // Three units past the foot of the slope is the middle of the 6 units of ground that follow,
    // now 5 lower.
    ASSERT_TRUE(
        physics.raycast({0.0f, 10.0f, 5.0f + run + 3.0f}, {0, -1, 0}, below, 30.0f, kAllLayers, false));
    EXPECT_NEAR(below.point.y, -5.0f, 0.01f);
    // High over the line only the finish trigger is met, and only when triggers count.
    RaycastHit finish;
    // This is 20 above the lower ground and 3 short of the line, so a ray 6 long ends 3 beyond it.
    // The first cast ignores triggers and must meet nothing: a solid finish would stop the racers.
    const glm::vec3 high{0.0f, -5.0f + 20.0f, plan.finishZ - 3.0f};
    EXPECT_FALSE(physics.raycast(high, {0, 0, 1}, finish, 6.0f, kAllLayers, false));
    ASSERT_TRUE(physics.raycast(high, {0, 0, 1}, finish, 6.0f, kAllLayers, true));
    EXPECT_EQ(finish.collider->gameObject().tag(), "FinishA");
}

}  // namespace mr::test

namespace mr::test {

TEST(TrackBuilder, ARunnerPicksUpTheSpinningCash) {
    setLogLevel(LogLevel::Error);
    Engine engine;
    // No scene is loaded and no intro is tapped away here, so the race is set going by hand.
    GameController::Instance(engine).isGamePaused = false;
    GameObject& lane = engine.createObject("Lane");
    LevelSegment cash = seg(SegmentKind::Cash, 8);
    cash.count = 3;
    // Starting at z = -2, the first ground reaches z = 2, the cash lies from 2 to 10 and the last
    // ground runs on to 20. The racer is created at the origin, on ground and short of the cash.
    TrackBuilder(engine).buildLane(lane, {seg(SegmentKind::Ground, 4), cash, seg(SegmentKind::Ground, 10)},
                                   {0.0f, 0.0f, -2.0f});
    GameObject& racer = engine.createObject("Racer");
    buildShape(engine, racer, Shapes::Human, RacerDef{});
    engine.advance(3.0f);
    // Three pieces make 60, so each is worth 20. A piece missed, or one counted twice, would
    // change the sum.
    EXPECT_EQ(RaceServices::of(engine).Gold(), 60);
}

}  // namespace mr::test
