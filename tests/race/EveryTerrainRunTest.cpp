// A headless run over a strip with every kind of terrain in order: a scripted player switches to
// the shape each piece wants and must reach the finish first.

#include "RaceTestKit.h"
#include "race/PlayerController.h"
#include "race/track/TrackBuilder.h"
#include "tests/support/StarterLevels.h"

namespace mr::test {

namespace {
// Joins a piece of the level to the stretch of z the builder gave it. The segment is kept whole
// because the script also needs its stopper position.
struct Laid {
    LevelSegment segment;
    float start, end;
};

// Kinds that need no special shape, such as ground, stairs, cliff and ramp, fall through to Human.
// The run loop also relies on that value to mean that a piece asks for nothing else.
Shapes shapeFor(SegmentKind kind) {
    switch (kind) {
        case SegmentKind::Ice:
            return Shapes::SnowBus;
        case SegmentKind::Sand:
            return Shapes::QuadBike;
        case SegmentKind::Bridge:
            return Shapes::Scooter;
        case SegmentKind::Obstacle:
        case SegmentKind::Bucket:
            return Shapes::Tank;
        case SegmentKind::Balls:
            return Shapes::ZombieTruck;
        case SegmentKind::Wall:
            return Shapes::AirPlane;
        case SegmentKind::Water:
            return Shapes::Boat;
        default:
            return Shapes::Human;
    }
}

// The result is added to the racer's z before it is compared with a piece's range. With 1.5 a
// switch comes that far before the piece starts; the negative value for water delays it, so water
// starting at z 41 calls for the boat from 41.8.
float lookahead(SegmentKind kind) {
    if (kind == SegmentKind::Wall) return 4.0f;
    if (kind == SegmentKind::Water) return -0.8f;  // the boat only floats once water is under it
    return 1.5f;
}

// Every kind of ground in one run; the cliff right before the stairs has a top 1 m long.
const char* kEveryTerrain = R"({"Title": "Everything", "Description": "Every kind of ground in one run.",
    "Shape1Index": "Human", "Shape2Index": "Car",
    "track": [
        {"kind": "ground", "length": 8}, {"kind": "stairs", "length": 3, "rise": 3},
        {"kind": "ground", "length": 8}, {"kind": "cliff", "length": 6, "height": 3},
        {"kind": "ground", "length": 6}, {"kind": "cliff", "length": 1, "height": 3},
        {"kind": "stairs", "length": 3, "rise": 3}, {"kind": "ground", "length": 8},
        {"kind": "water", "length": 20, "pushers": [{"from": 6, "length": 4}], "stopper": 15},
        {"kind": "ground", "length": 6}, {"kind": "ice", "length": 10}, {"kind": "sand", "length": 10},
        {"kind": "ground", "length": 4}, {"kind": "bridge", "length": 8}, {"kind": "ground", "length": 6},
        {"kind": "obstacle", "length": 5}, {"kind": "bucket", "length": 5}, {"kind": "ground", "length": 4},
        {"kind": "balls", "length": 8, "count": 2}, {"kind": "ground", "length": 4},
        {"kind": "wall", "length": 12, "height": 5}, {"kind": "ground", "length": 6},
        {"kind": "ramp", "length": 5, "height": 2}, {"kind": "ground", "length": 6},
        {"kind": "cash", "length": 2}, {"kind": "ground", "length": 4}, {"kind": "finish", "length": 6}]})";
}  // namespace

using EveryTerrain = RaceStrip;

TEST_F(EveryTerrain, ScriptedPlayerSwitchesAtEachPieceAndWins) {
    LevelFile level = levelFromText(kEveryTerrain, "levels/everything.json");
    // An exact count catches a piece lost in parsing, and the next check demands one span per
    // piece, since spans are matched to pieces by index.
    ASSERT_EQ(level.track.size(), 27u);
    // The lane begins 2 m behind the racer's start at z 0, so the racer stands on ground from the
    // first tick.
    LanePlan plan = TrackBuilder(*engine).buildLane(*world, level.track, {0.0f, 0.0f, -2.0f});
    ASSERT_EQ(plan.spans.size(), level.track.size());
    std::vector<Laid> laid;
    for (const SegmentSpan& span : plan.spans) {
        ASSERT_GT(span.endZ, span.startZ) << segmentKindName(span.kind);
        laid.push_back({level.track[span.index], span.startZ, span.endZ});
    }
    BuiltRacer racer = buildRacer(*engine, {.name = "Player", .start = {0, 0, 0}});
    PlayerController& p = *racer.player;
    engine->tick(1.0f / 60.0f);
    // The lengths ahead of the finish add up to 168 m, so a distance of 100 or less would mean the
    // finish was not found where it was laid.
    ASSERT_GT(p.ActualDistance, 100.0f);

    // Returns the shape for the first piece, in lane order, whose range holds the probe point.
    // Start counts as inside and end does not, so neighbouring pieces with the same lookahead
    // never both match. Between pieces the answer is Human.
    auto desiredAt = [&](float z) {
        for (const Laid& l : laid) {
            float probeZ = z + lookahead(l.segment.kind);
            if (probeZ < l.start || probeZ >= l.end) continue;
            // A negative stopperAt means there is no stopper. With water starting at 41 and a
            // stopper at 15, the boat is given up once z passes 41 + 15 - 3 = 53.
            if (l.segment.kind == SegmentKind::Water && l.segment.stopperAt >= 0.0f &&
                z > l.start + l.segment.stopperAt - 3.0f)
                return Shapes::Human;  // wade past the stopper
            return shapeFor(l.segment.kind);
        }
        return Shapes::Human;
    };

    std::vector<std::string> visited;
    const float limit = 120.0f;
    float t = 0.0f;
    // The limit counts simulated seconds, so a slow machine cannot make the run fail.
    for (; t < limit && !gc->IsGameEnd; t += 1.0f / 60.0f) {
        // Read again each frame, because a switch changes which object is the active one.
        GameObject* active = p.newShapeObject.get();
        ASSERT_NE(active, nullptr);
        const float z = active->transform().position().z;
        // Any kind ahead wins over the one the lookahead of the current piece would pick.
        Shapes want = Shapes::Human;
        for (const Laid& l : laid) {
            float ahead = z + lookahead(l.segment.kind);
            if (ahead >= l.start && ahead < l.end && shapeFor(l.segment.kind) != Shapes::Human) {
                want = desiredAt(z);
                break;
            }
        }
        if (want == Shapes::Human) want = desiredAt(z);
        // No new request is made while a switch is still running. The log holds what was asked
        // for, in order, and serves both the failure message and the check on used shapes.
        if (!p.isSwitching && want != p.currentShape) {
            p.SwitchShape(shapeIndex(want));
            visited.push_back(std::string(shapeName(want)));
        }
        engine->tick(1.0f / 60.0f);
        ASSERT_GT(active->transform().position().y, -5.0f) << "fell off the track at z " << z;
    }
    std::string path;
    for (auto& s : visited) path += s + " ";
    ASSERT_TRUE(gc->IsGameEnd) << "stuck at z " << p.newShapeObject->transform().position().z << " as "
                               << shapeName(p.currentShape) << " after " << path;
    EXPECT_TRUE(gc->IsGameWin);
    EXPECT_EQ(gc->finalPosition, 1);
    // Winning alone would not prove that the terrain forced the switches, so each special shape
    // must also appear in the log.
    for (const char* shape : {"SnowBus", "QuadBike", "Scooter", "Tank", "ZombieTruck", "AirPlane", "Boat"})
        EXPECT_NE(path.find(shape), std::string::npos) << shape << " never used: " << path;
    // Nothing tagged as obstacle or ball may be left on the track by the time the race ends.
    EXPECT_EQ(engine->findWithTag(tags::Obstacle), nullptr);
    EXPECT_EQ(engine->findWithTag(tags::Ball), nullptr);
    // This compares the total itself, so it relies on the race starting with no gold and on the
    // single cash piece being worth 20.
    EXPECT_EQ(RaceServices::of(*engine).Gold(), 20);
}

}  // namespace mr::test
