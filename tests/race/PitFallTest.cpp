// No racer leaves the world: shape switches inside a pit keep it on the pit floor, and a racer that
// falls below the track all the same is put back on its lane at the last point it stood on.

#include <gtest/gtest.h>

#include "race/AIController.h"
#include "race/FallGuard.h"
#include "race/PlayerController.h"
#include "race/RacerShape.h"
#include "race/track/TrackBuilder.h"
#include "tests/race/RaceTestKit.h"

namespace mr::test {
namespace {

class PitFall : public RaceStrip {};

TEST_F(PitFall, SwitchesInsideThePitNeverFallThroughItsFloor) {
    TrackBuilder builder(*engine);
    GameObject& lane = engine->createObject("Lane0", world);
    builder.buildLane(lane,
                      {{.kind = SegmentKind::Ground, .length = 10.0f},
                       {.kind = SegmentKind::Gap, .length = 12.0f, .height = 8.0f},
                       {.kind = SegmentKind::Stairs, .length = 2.0f, .rise = 2.0f},
                       {.kind = SegmentKind::Ground, .length = 40.0f},
                       {.kind = SegmentKind::Finish}},
                      {0.0f, 0.0f, -4.0f}, 3.0f);
    const Shapes order[] = {Shapes::Tank,  Shapes::Parachute, Shapes::Human, Shapes::Tank,
                            Shapes::Human, Shapes::Parachute, Shapes::Tank};
    float lowest = 0.0f;
    for (int delayFrames = 0; delayFrames < 60; delayFrames += 3) {
        BuiltRacer r =
            buildRacer(*engine, {.name = "Player" + std::to_string(delayFrames), .start = {0, 0, 0}});
        PlayerController& p = *r.player;
        p.indexesToSwitch = {0, 2, 6};
        engine->tick(1.0f / 60.0f);
        int next = 0;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            GameObject* shape = p.newShapeObject.get();
            const glm::vec3 at = shape ? shape->transform().position() : glm::vec3(0);
            lowest = std::min(lowest, at.y);
            if (at.z > 6.0f && at.z < 18.0f && frame % 20 == delayFrames % 20 && !p.isSwitching)
                p.SwitchShape(shapeIndex(order[next++ % 7]));
            engine->tick(1.0f / 60.0f);
        }
        GameObject* shape = p.newShapeObject.get();
        EXPECT_GT(shape->transform().position().y, -8.5f)
            << "delay " << delayFrames << " shape " << shapeName(p.currentShape) << " z "
            << shape->transform().position().z;
        r.root->destroy();
        engine->tick(1.0f / 60.0f);
    }
    EXPECT_GT(lowest, -8.5f);
}

// A car on its roof in a pit slid backwards off the floor's back edge, which lay open under the
// ground before the pit.
TEST_F(PitFall, ARacerGoingBackwardsInAPitStaysInIt) {
    TrackBuilder builder(*engine);
    GameObject& lane = engine->createObject("Lane0", world);
    builder.buildLane(lane,
                      {{.kind = SegmentKind::Ground, .length = 10.0f},
                       {.kind = SegmentKind::Gap, .length = 10.0f, .height = 6.0f},
                       {.kind = SegmentKind::Ground, .length = 20.0f},
                       {.kind = SegmentKind::Finish}},
                      {0.0f, 0.0f, -4.0f}, 3.0f);
    for (const Shapes s : {Shapes::Car, Shapes::Tank, Shapes::Human}) {
        SCOPED_TRACE(shapeName(s));
        GameObject& shape = placeShape(s, {0.0f, -5.5f, 8.0f}, true);  // on the pit floor, near its start
        shape.getComponent<RacerShape>()->setEnabled(false);           // only the push moves it
        engine->advance(0.3f);
        for (int i = 0; i < 120; ++i) {
            body(shape).setVelocity({0.0f, body(shape).velocity().y, -6.0f});
            engine->tick(1.0f / 60.0f);
        }
        EXPECT_GT(shape.transform().position().y, -7.0f);
        EXPECT_GT(shape.transform().position().z, 5.0f);
        shape.parent()->destroy();
        engine->tick(1.0f / 60.0f);
    }
}

TEST_F(PitFall, ARacerBelowTheTrackIsPutBackOnItsLaneAtTheLastSafePoint) {
    track->ground(60);
    for (const bool ai : {false, true}) {
        SCOPED_TRACE(ai ? "computer racer" : "player");
        BuiltRacer r = buildRacer(*engine, {.name = ai ? "AiRacer" : "Player", .ai = ai, .start = {0, 0, 0}});
        engine->advance(1.0f);
        GameObject* shape = ai ? r.ai->newShapeObject.get() : r.player->newShapeObject.get();
        ASSERT_NE(shape, nullptr);
        const glm::vec3 stood = shape->transform().position();
        // Through the floor, as a tunnelling body would go.
        body(*shape).setPosition(stood + glm::vec3(0.0f, -40.0f, 0.0f));
        body(*shape).setVelocity({0.0f, -30.0f, 0.0f});
        engine->advance(0.5f);
        const glm::vec3 now = shape->transform().position();
        EXPECT_GT(now.y, -1.0f);
        EXPECT_NEAR(now.x, stood.x, 0.01f);  // its own lane
        EXPECT_NEAR(now.z, stood.z, 4.0f);   // where it last stood
        EXPECT_EQ(r.root->getComponent<FallGuard>()->putBacks(), 1);
        r.root->destroy();
        engine->tick(1.0f / 60.0f);
    }
}

// The guard keeps the last ground of the shape racing now: after a switch it must read the new
// shape's probe, not the one the racer left.
TEST_F(PitFall, AfterASwitchTheNewShapeIsPutBackWhereItLastStood) {
    track->ground(80);
    BuiltRacer r = buildRacer(*engine, {.name = "Player", .start = {0, 0, 0}});
    PlayerController& p = *r.player;
    engine->advance(1.0f);
    p.indexesToSwitch = {shapeIndex(Shapes::Human), shapeIndex(Shapes::Car)};
    p.SwitchShape(shapeIndex(Shapes::Car));
    GameObject* car = r.shape(Shapes::Car);
    ASSERT_TRUE(runUntil([&] { return !p.isSwitching && p.newShapeObject.get() == car; }, 3.0f));
    engine->advance(1.5f);
    const glm::vec3 stood = car->transform().position();
    ASSERT_GT(stood.z, 12.0f) << "the car drove on from where the runner left it";
    const FallGuard& guard = *r.root->getComponent<FallGuard>();
    EXPECT_NEAR(guard.lastSafe().z, stood.z, 0.5f) << "the guard kept the runner's last ground";
    body(*car).setPosition(stood + glm::vec3(0.0f, -40.0f, 0.0f));
    body(*car).setVelocity({0.0f, -30.0f, 0.0f});
    engine->advance(0.1f);
    EXPECT_EQ(guard.putBacks(), 1);
    EXPECT_NEAR(car->transform().position().z, stood.z, 1.0f);
    EXPECT_GT(car->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace mr::test
