/*
 * Places one parachute, balloon or hover board over a short strip of track, steps the engine, and
 * compares the body's velocity and the controller's flags with what the terrain calls for.
 * Expected speeds are mostly multiples of the controller's own speed field, so retuning that field
 * does not break them. Engine, track and world belong to the fixture and are shared by the cases
 * inside a test. The glider and balloon loops therefore destroy the placed shape's parent and tick
 * before the next case, while the hover board table rebuilds the whole fixture. The swipe steering
 * is tested first as a plain function and then through a live component.
 */
#include "RaceTestKit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "race/GliderController.h"
#include "race/HotBallonController.h"
#include "race/HoverBoardController.h"

namespace mr::test {

using Gliders = RaceStrip;

// Each height picks one branch: 10 m up gives a forward speed of s + 3 and a fall of s / 2, 0 m
// gives s / 2.4 forward, and at 1.5 m the controller leaves the forward speed as it finds it.
TEST_F(Gliders, DivesFromHeightCrawlsOnGroundHoldsInBetween) {
    track->ground(80);
    struct Case {
        float height;
        const char* expect;  // "dive", "crawl" or "hold"
    };
    const Case cases[] = {{10.0f, "dive"}, {0.0f, "crawl"}, {1.5f, "hold"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        GameObject& g = placeShape(Shapes::Parachute, {0, c.height, 0});
        GliderController& ctl = mover<GliderController>(g);
        const float s = ctl.speed;
        // The hold branch writes no forward speed, so a marker value is seeded first. Finding 1.23
        // again after the tick shows that the controller did not touch it.
        if (std::string(c.expect) == "hold") body(g).setVelocity({0, 0, 1.23f});
        engine->tick(1.0f / 60.0f);
        glm::vec3 v = body(g).velocity();
        if (std::string(c.expect) == "dive") {
            EXPECT_NEAR(v.z, s + 3.0f, 0.01f);
            // The vertical tolerance is wider than the forward one, which leaves room for a
            // vertical change during the tick itself.
            EXPECT_NEAR(v.y, -s * 0.5f, 0.25f);
        } else if (std::string(c.expect) == "crawl") {
            EXPECT_NEAR(v.z, s / 2.4f, 0.01f);
        } else {
            EXPECT_NEAR(v.z, 1.23f, 0.01f);
        }
        // The shape hangs under a racer root, so the parent is destroyed to remove the whole
        // racer. The tick after it lets the engine carry that out before the next shape is placed
        // at the same x and z.
        engine->destroy(*g.parent());
        engine->tick(1.0f / 60.0f);
    }
}

// The test never ticks before reading the velocity. At 10 m a tick would have set the dive speed,
// so finding speed / 2.4 here shows that the value comes from activation.
TEST_F(Gliders, ActivationSetsCrawlVelocity) {
    track->ground(20);
    GameObject& g = placeShape(Shapes::Parachute, {0, 10, 0});
    EXPECT_NEAR(body(g).velocity().z, mover<GliderController>(g).speed / 2.4f, 0.01f);
}

TEST_F(Gliders, StopsDeadAgainstACliff) {
    track->ground(4);
    track->cliff(20.0f, 4.0f);
    // The glider starts at 6 m against a cliff 20 m high, so it cannot pass over the top and has
    // to meet the face.
    GameObject& g = placeShape(Shapes::Parachute, {0, 6, 0});
    GliderController& ctl = mover<GliderController>(g);
    ASSERT_TRUE(runUntil([&] { return ctl.stopMoving; }, 3.0f));
    EXPECT_TRUE(ctl.hitForward.is(tags::Cliff));
    // The position is taken after stopMoving turned true, so the check below measures only the
    // drift during the following half second.
    const float z = g.transform().position().z;
    run(0.5f);
    EXPECT_TRUE(ctl.stopMoving);
    EXPECT_NEAR(g.transform().position().z, z, 0.05f);  // no forward motion; it only drops
}

TEST_F(Gliders, KeepsGlidingOverARampCloseBelow) {
    track->ground(2);
    track->ramp(12.0f, 1.0f, 0.0f);
    GameObject& g = placeShape(Shapes::Parachute, {0, 0.6f, 4.0f});
    GliderController& ctl = mover<GliderController>(g);
    engine->tick(1.0f / 60.0f);
    ASSERT_TRUE(ctl.hitDown.is(tags::Ramp));
    // Within 0.5 m of plain ground the glider would slow to speed / 2.4. This check proves that it
    // really is that close, so the speed + 3 below must come from the ramp tag and not from
    // height.
    EXPECT_LT(glm::distance(g.transform().position(), ctl.hitDown.point), 0.5f);
    EXPECT_NEAR(body(g).velocity().z, ctl.speed + 3.0f, 0.01f);
}

using Balloons = RaceStrip;

TEST_F(Balloons, ClimbsStraightUpAtAWallUntilClear) {
    track->ground(4);
    track->wall(7.0f, 20.0f);
    GameObject& b = placeShape(Shapes::AirPlane, {0, 0, 0.5f});
    HotBallonController& ctl = mover<HotBallonController>(b);
    // The wall is built without naming a tag, and the probe must report it as TrainBlocker. The
    // short run after this lets the climb velocity take effect.
    ASSERT_TRUE(runUntil([&] { return ctl.hitForward.is(tags::TrainBlocker); }, 3.0f));
    run(0.1f);
    EXPECT_TRUE(ctl.isGoingUp);
    // At a wall the balloon climbs at full speed with no forward motion, unlike the climb from low
    // height, which uses speed / 1.5 on both axes.
    EXPECT_NEAR(body(b).velocity().y, ctl.speed, 0.25f);
    EXPECT_NEAR(body(b).velocity().z, 0.0f, 0.01f);
    ASSERT_TRUE(runUntil([&] { return !ctl.hitForward; }, 5.0f));
    // The forward probe can clear the 7 m top while the balloon's own position is still lower, so
    // up to 2 m is allowed: anything above 5 passes.
    EXPECT_GT(b.transform().position().y, 7.0f - 2.0f);
    // Clear ahead: the climb ends when the running 0.35 s period does, never later.
    ASSERT_TRUE(runUntil([&] { return !ctl.isGoingUp; }, 0.36f));
    run(0.5f);
    EXPECT_GT(body(b).velocity().z, 0.5f);
}

TEST_F(Balloons, ClimbLastsUntilTheRunningPeriodEnds) {
    track->ground(40);
    GameObject& block = track->box(*world, "Block", {0, 2.0f, 2.0f}, {3, 4, 1}, tags::TrainBlocker);
    GameObject& b = placeShape(Shapes::AirPlane, {0, 0.2f, 0});
    HotBallonController& ctl = mover<HotBallonController>(b);
    engine->tick(1.0f / 60.0f);
    ASSERT_TRUE(ctl.isGoingUp);
    // Removing the block in mid-climb separates the two conditions: the probe finds nothing, yet
    // the climb goes on. One tick plus 0.1 s is about 0.12 s, which leaves some 0.23 s of the 0.35
    // s period.
    engine->destroy(block);
    run(0.1f);
    ASSERT_FALSE(ctl.hitForward);
    EXPECT_TRUE(ctl.isGoingUp);  // the way is clear, the period is not over
    EXPECT_NEAR(body(b).velocity().z, 0.0f, 0.01f);
    ASSERT_TRUE(runUntil([&] { return !ctl.isGoingUp; }, 0.5f));
    // The climb began on the first tick, so engine time at its end is close to the length of one
    // period.
    EXPECT_NEAR(engine->time().time(), 0.35, 0.05);
}

// Low down the balloon climbs and moves forward at speed / 1.5, at 5 m it keeps its forward speed,
// and from 8 m it cruises level at full speed. The 60 m case shows that cruising has no upper
// limit within that range.
TEST_F(Balloons, HoldsItsHeightBand) {
    track->ground(200);
    struct Case {
        float height;
        const char* expect;
    };
    for (const Case& c :
         {Case{2.0f, "climb"}, Case{5.0f, "hold"}, Case{8.0f, "cruise"}, Case{60.0f, "cruise"}}) {
        SCOPED_TRACE(std::string(c.expect) + " at " + std::to_string(c.height));
        GameObject& b = placeShape(Shapes::AirPlane, {0, c.height, 0});
        HotBallonController& ctl = mover<HotBallonController>(b);
        // The 0.7 forward speed is a marker: it must survive in the hold case and be replaced in
        // the others.
        body(b).setVelocity({0.0f, 0.4f, 0.7f});
        engine->tick(1.0f / 60.0f);
        glm::vec3 v = body(b).velocity();
        if (std::string(c.expect) == "climb") {
            EXPECT_NEAR(v.y, ctl.speed / 1.5f, 0.25f);
            EXPECT_NEAR(v.z, ctl.speed / 1.5f, 0.01f);
        } else if (std::string(c.expect) == "cruise") {
            EXPECT_NEAR(v.z, ctl.speed, 0.01f);
            EXPECT_NEAR(v.y, 0.0f, 0.25f);
        } else {
            EXPECT_NEAR(v.z, 0.7f, 0.01f);
        }
        engine->destroy(*b.parent());
        engine->tick(1.0f / 60.0f);
    }
}

TEST_F(Balloons, CruisingHighStillCrossesTheFinish) {
    // After climbing a wall the balloon keeps its height; the line must still count it.
    track->ground(4);
    track->finish(6);
    for (float height : {8.0f, 30.0f}) {
        SCOPED_TRACE("cruising at " + std::to_string(height));
        GameObject& b = placeShape(Shapes::AirPlane, {0, height, 0});
        HotBallonController& ctl = mover<HotBallonController>(b);
        // A failed expectation does not end the loop, so the 30 m balloon is tried even if the 8 m
        // one misses. Both cross the same finish, and isCounted is read from each balloon's own
        // controller.
        EXPECT_TRUE(runUntil([&] { return ctl.isCounted; }, 3.0f)) << "at z " << b.transform().position().z;
        engine->destroy(*b.parent());
        engine->tick(1.0f / 60.0f);
    }
}

TEST_F(Balloons, AnyRacersBalloonPicksUpCashForThePlayer) {
    track->ground(2);
    track->cash(4);
    track->ground(10);
    GameObject& b = placeShape(Shapes::AirPlane, {0, 0, 1.5f}, true);
    RaceServices& services = RaceServices::of(*engine);
    // The check is on the gain, not the total, so it does not depend on how much gold there was at
    // the start.
    const int before = services.Gold();
    ASSERT_TRUE(runUntil([&] { return engine->findWithTag(tags::Cash) == nullptr; }, 3.0f));
    EXPECT_EQ(services.Gold(), before + 20);
    (void)b;
}

// --- hover board

class HoverBoards : public RaceStrip {
protected:
    GameObject& board(glm::vec3 at) { return placeShape(Shapes::HoverBoard, at); }
};

TEST_F(HoverBoards, SkimsHopsRampsUpAndDescends) {
    struct Case {
        const char* name;
        std::function<void(TrackPieces&)> build;
        float startY;
        glm::vec3 expect;  // as multiples of speed: (0, up, forward)
    };
    // With speed s, a hop rises at s / 1.5, about 0.67 s, with no forward motion. Stairs and
    // descents keep 0.67 s forward and move vertically at 0.67 s / 1.75, about 0.38 s.
    const float k = 1.0f / 1.5f;
    const Case cases[] = {
        {"skim", [](TrackPieces& t) { t.ground(30); }, 0.2f, {0, 0, 1}},
        {"hop at an untagged wall",
         [](TrackPieces& t) {
             t.ground(2.2f);
             t.wall(6.0f, 10.0f, tags::Untagged);
         },
         0.2f,
         {0, k, 0}},
        {"hop at a cliff",
         [](TrackPieces& t) {
             t.ground(2.4f);
             t.cliff(6.0f);
         },
         0.2f,
         {0, k, 0}},
        {"ramp up stairs",
         [](TrackPieces& t) {
             t.ground(2.6f);
             t.stairs(6.0f);
         },
         0.3f,
         {0, k / 1.75f, k}},
        {"descend over a gap",
         [](TrackPieces& t) {
             t.ground(0.5f);
             t.ramp(1.0f, 0.5f, 30.0f);
         },
         3.0f,
         {0, -k / 1.75f, k}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The builder lambdas lay a new track each time, so the old one has to go first. The
        // framework calls SetUp before the body and TearDown after it, so this reversed pair keeps
        // the calls balanced.
        TearDown();
        SetUp();
        c.build(*track);
        GameObject& hb = board({0, c.startY, 0});
        HoverBoardController& ctl = mover<HoverBoardController>(hb);
        // Only one tick is run, so each piece must be laid close enough for the probes to find it
        // from the start position.
        engine->tick(0.02f);
        glm::vec3 v = body(hb).velocity();
        EXPECT_NEAR(v.y, c.expect.y * ctl.speed, 0.05f) << ctl.hitForward.tag << " / " << ctl.hitDown.tag;
        EXPECT_NEAR(v.z, c.expect.z * ctl.speed, 0.05f);
    }
}

TEST_F(HoverBoards, DoesNothingInABonusLevelButStillCollects) {
    GlobalConstant::bonusAfterLevel = 4;
    // The level is chosen before the board is placed, because isBonusLevel is read straight after
    // placement without a tick.
    RaceServices::of(*engine).standalone.selectedLevel = 4;
    track->ground(2);
    track->cash(3);
    track->ground(30);
    GameObject& hb = board({0, 0.2f, 0});
    HoverBoardController& ctl = mover<HoverBoardController>(hb);
    EXPECT_TRUE(ctl.isBonusLevel);
    body(hb).setVelocity({0, 0, 6});
    const int before = RaceServices::of(*engine).Gold();
    run(1.0f);
    EXPECT_NEAR(body(hb).velocity().z, 6.0f, 0.01f);  // nobody steers the body
    EXPECT_EQ(RaceServices::of(*engine).Gold(), before + 20);
}

TEST(HoverBoardSwipe, SteersWithinBounds) {
    const float dt = 0.02f;
    struct Case {
        float a, x;
        glm::vec3 move;
    };
    const float d = 15.0f * dt;
    const float diag = d / std::sqrt(2.0f);
    // One step covers 15 * 0.02 = 0.3 m. Steering turns that into 0.212 on each axis, so a
    // diagonal is no faster. At x 3.2 with bounds of -3 to 3, steering right is ignored but
    // steering left is allowed, which lets the board come back. Exactly on the bound, at 3.0,
    // steering right still counts.
    const Case cases[] = {
        {0.0f, 0.0f, {0, 0, d}},         {1.0f, 0.0f, {diag, 0, diag}}, {1.0f, 3.2f, {0, 0, d}},
        {-1.0f, 3.2f, {-diag, 0, diag}}, {-1.0f, -3.2f, {0, 0, d}},     {1.0f, -3.2f, {diag, 0, diag}},
        {1.0f, 3.0f, {diag, 0, diag}},
    };
    for (const Case& c : cases) {
        glm::vec3 m = hoverBoardSwipeController::steerStep(c.a, c.x, -3.0f, 3.0f, dt);
        EXPECT_NEAR(m.x, c.move.x, 1e-4f) << c.a << " at " << c.x;
        EXPECT_NEAR(m.z, c.move.z, 1e-4f) << c.a << " at " << c.x;
    }
}

TEST_F(HoverBoards, SwipeControllerMovesTheBoardAndShowsTheHint) {
    GlobalConstant::bonusAfterLevel = 4;
    RaceServices::of(*engine).standalone.selectedLevel = 9;
    track->ground(200);
    GameObject& hb = board({3.2f, 0.2f, 0});
    GameObject& hint = engine->createObject("canvasHint");
    // The hint starts hidden and the fog starts on, the opposite of what is expected, so the
    // checks after the run can only pass if the controller changed both.
    hint.setActive(false);
    GameObject& ctlObj = engine->createObject("Swipe");
    auto& swipe = ctlObj.addComponent<hoverBoardSwipeController>();
    swipe.HoverBoard = hb.ref();
    swipe.canvasHint = hint.ref();
    auto& rider = engine->createObject("Rider").addComponent<MeshRenderer>(MeshFactory::capsule(),
                                                                           makeMaterial({1, 1, 1, 1}));
    swipe.character = rider.ref<MeshRenderer>();
    swipe.Board = hb.find("Model")->getComponent<MeshRenderer>()->ref<MeshRenderer>();
    swipe.charMat = makeMaterial({1, 0, 0, 1});
    swipe.boardMat = makeMaterial({0, 1, 0, 1});
    RenderSettings::of(*engine).fog = true;
    run(0.05f);
    EXPECT_FALSE(RenderSettings::of(*engine).fog);
    EXPECT_TRUE(swipe.isHintGiven);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(swipe.character->sharedMaterial(), swipe.charMat);
    ASSERT_EQ(swipe.Board->materials().size(), 2u);
    EXPECT_EQ(swipe.Board->materials()[1], swipe.boardMat);
    const glm::vec3 p0 = hb.transform().position();
    swipe.injectedSteer = 1.0f;  // right, beyond the bound: straight on
    engine->tick(0.02f);
    EXPECT_NEAR(hb.transform().position().x, p0.x, 1e-3f);
    swipe.injectedSteer = -1.0f;
    const glm::vec3 p1 = hb.transform().position();
    engine->tick(0.02f);
    // A full diagonal step of 0.02 s moves 0.212 m sideways, so 0.1 is passed clearly.
    EXPECT_LT(hb.transform().position().x, p1.x - 0.1f);
    run(3.1f);
    EXPECT_FALSE(hint.activeSelf());
    // About 3.19 s at 15 would give 48 m straight on. The steer stays at -1, and while the board
    // moves diagonally it advances at only 10.6 a second, so 40 leaves room for that loss.
    EXPECT_GT(hb.transform().position().z, 40.0f);  // 15 units a second
}

}  // namespace mr::test
