// A headless run over a strip with every kind of terrain in order: a scripted player switches to
// the shape each piece wants and must reach the finish first.

#include "RaceTestKit.h"
#include "race/PlayerController.h"
#include "race/track/RaceLevels.h"

namespace mr::test {

namespace {
struct Laid {
    TrackSegment segment;
    float start, end;
};

Shapes shapeFor(const std::string& kind) {
    if (kind == "ice") return Shapes::SnowBus;
    if (kind == "sand") return Shapes::QuadBike;
    if (kind == "bridge") return Shapes::Scooter;
    if (kind == "obstacle" || kind == "bucket") return Shapes::Tank;
    if (kind == "balls") return Shapes::ZombieTruck;
    if (kind == "wall") return Shapes::AirPlane;
    if (kind == "water") return Shapes::Boat;
    return Shapes::Human;
}

float lookahead(const std::string& kind) {
    if (kind == "wall") return 4.0f;
    if (kind == "water") return -0.8f;  // the boat only floats once water is under it
    return 1.5f;
}
}  // namespace

using EveryTerrain = RaceStrip;

TEST_F(EveryTerrain, ScriptedPlayerSwitchesAtEachPieceAndWins) {
    LevelSpec level = everyTerrainLevel();
    std::vector<Laid> laid;
    for (const TrackSegment& s : level.track) {
        float start = track->z();
        ASSERT_TRUE(laySegment(*track, s)) << s.kind;
        laid.push_back({s, start, track->z()});
    }
    BuiltRacer racer = buildRacer(*engine, {.name = "Player", .start = {0, 0, 0}});
    PlayerController& p = *racer.player;
    engine->tick(1.0f / 60.0f);
    ASSERT_GT(p.ActualDistance, 100.0f);

    auto desiredAt = [&](float z) {
        for (const Laid& l : laid) {
            float probeZ = z + lookahead(l.segment.kind);
            if (probeZ < l.start || probeZ >= l.end) continue;
            if (l.segment.kind == "water" && l.segment.stopperAt >= 0.0f &&
                z > l.start + l.segment.stopperAt - 3.0f)
                return Shapes::Human;  // wade past the stopper
            return shapeFor(l.segment.kind);
        }
        return Shapes::Human;
    };

    std::vector<std::string> visited;
    const float limit = 120.0f;
    float t = 0.0f;
    for (; t < limit && !gc->IsGameEnd; t += 1.0f / 60.0f) {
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
    for (const char* shape : {"SnowBus", "QuadBike", "Scooter", "Tank", "ZombieTruck", "AirPlane", "Boat"})
        EXPECT_NE(path.find(shape), std::string::npos) << shape << " never used: " << path;
    EXPECT_EQ(engine->findWithTag(tags::Obstacle), nullptr);
    EXPECT_EQ(engine->findWithTag(tags::Ball), nullptr);
    EXPECT_EQ(RaceServices::of(*engine).Gold(), 20);
}

}  // namespace mr::test
