/*
 * Checks how a player racer changes shape and how it hints at the next one. Each switching test
 * lays a track, calls racer() to build the player on it, then works it through SwitchShape and
 * engine time. A switch has two moments, the request and the completion after the leave clip, and
 * the tests look at the state on both sides. The hint rules are tried alone with made-up probe
 * hits, then through the hand objects that a stopped car shows. Tests that need the racer to run
 * clear gc->isGamePaused after racer().
 */
#include <set>
#include "RaceTestKit.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Slider.h"
#include "race/CarController.h"
#include "race/HintRules.h"
#include "race/PlayerController.h"
#include "race/ShapeController.h"

namespace mr::test {

class Switching : public RaceStrip {
protected:
    // The first frame runs in here, so the track has to be laid before the call if the racer is to
    // have ground under it. The result is kept in built, which animOf() reads; calling animOf()
    // first would find no shape.
    PlayerController& racer() {
        BuiltRacer r = buildRacer(*engine, {.name = "Player", .start = {0, 0, 0}});
        built = r;
        engine->tick(1.0f / 60.0f);
        return *r.player;
    }
    Animator& animOf(Shapes s) { return *built.shape(s)->getComponentInChildren<Animator>(true); }
    BuiltRacer built;
};

TEST_F(Switching, RefusesTheSameShapeAndDuringASwitch) {
    track->ground(40);
    PlayerController& p = racer();
    // Index 0 is the human the racer starts as, so the request is refused and no leave animation
    // is triggered.
    EXPECT_FALSE(p.SwitchShape(0));
    EXPECT_EQ(animOf(Shapes::Human).triggerCount("ReverseTransition"), 0);
    EXPECT_FALSE(p.isSwitching);

    EXPECT_TRUE(p.SwitchShape(1));
    EXPECT_TRUE(p.isSwitching);
    EXPECT_EQ(p.currentShape, Shapes::Car);   // changes at the request
    EXPECT_TRUE(p.humanShape->activeSelf());  // the visible shape changes at completion
    EXPECT_EQ(animOf(Shapes::Human).triggerCount("ReverseTransition"), 1);
    // Refused because a switch is still running, although this shape differs from the current one.
    // The refusal must leave currentShape alone.
    EXPECT_FALSE(p.SwitchShape(3));
    EXPECT_EQ(p.currentShape, Shapes::Car);
    EXPECT_FALSE(p.SwitchShape(1));
}

TEST_F(Switching, WaitsForTheLeaveClipOverTheShapesAnimationSpeedOnUnscaledTime) {
    track->ground(40);
    PlayerController& p = racer();
    // Slot 0 belongs to the human, the shape being left. At speed 2 a clip of 1 s would be waited
    // for 0.5 s.
    p.animSpeeds[0] = 2.0f;
    engine->time().setTimeScale(0.0f);  // the pause menu does not hold a switch
    ASSERT_TRUE(p.SwitchShape(1));
    EXPECT_FLOAT_EQ(p.lastSwitchWait(), def.leaveClipSeconds / 2.0f);
    // Brackets the end of the wait: 0.04 s before it the switch still runs, and 0.06 s more lands
    // 0.02 s past it, just over one frame of 1/60 s.
    engine->advance(def.leaveClipSeconds / 2.0f - 0.04f);
    EXPECT_TRUE(p.isSwitching);
    engine->advance(0.06f);
    EXPECT_FALSE(p.isSwitching);
    EXPECT_FALSE(p.humanShape->activeSelf());
    EXPECT_TRUE(p.jeepShape->activeSelf());
    // Completion also moves the racer's own references to the jeep, so code that goes through
    // newShapeObject or rb acts on the active shape.
    EXPECT_EQ(p.newShapeObject.get(), p.jeepShape.get());
    EXPECT_EQ(p.rb, p.jeepShape->getComponent<Rigidbody>());
}

TEST_F(Switching, WithoutALeaveClipCompletesAtOnce) {
    track->ground(40);
    PlayerController& p = racer();
    Animator& a = animOf(Shapes::Human);
    a.destroy();
    engine->tick(1.0f / 60.0f);
    ASSERT_TRUE(p.SwitchShape(2));
    // With no animator there is no clip to time, so the wait is zero and a single frame completes
    // the switch.
    EXPECT_FLOAT_EQ(p.lastSwitchWait(), 0.0f);
    engine->tick(1.0f / 60.0f);
    EXPECT_FALSE(p.isSwitching);
    EXPECT_TRUE(p.jumpSuiteShape->activeSelf());
}

TEST_F(Switching, StepLengthFollowsTheHuman) {
    track->ground(40);
    PlayerController& p = racer();
    ASSERT_TRUE(p.SwitchShape(1));
    // Read with no frame in between, so the step length is set at the request, not at completion:
    // 0.02 s for the car, 0.01 s for the human.
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime(), 0.02f);
    // The first switch has to finish here, or the one back to the human would be refused.
    engine->advance(0.5f);
    ASSERT_TRUE(p.SwitchShape(0));
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime(), 0.01f);
}

TEST_F(Switching, NewShapeTakesThePlaceUprightAndCarsLiftOntoStairs) {
    struct Case {
        Shapes to;
        bool onStairs;
        float lift;
    };
    // The car and the truck are raised by 0.2 on stairs; the tank is not, and neither is the car
    // on flat ground.
    for (const Case& c : {Case{Shapes::Car, true, 0.2f}, Case{Shapes::ZombieTruck, true, 0.2f},
                          Case{Shapes::Tank, true, 0.0f}, Case{Shapes::Car, false, 0.0f}}) {
        SCOPED_TRACE(std::string(shapeName(c.to)) + (c.onStairs ? " on stairs" : " on ground"));
        // Each case needs a fresh strip. The fixture has already been set up once when the loop
        // starts, so it is torn down first, and no reference from one pass may be used in the
        // next.
        TearDown();
        SetUp();
        track->ground(3);
        if (c.onStairs)
            track->stairs(20);
        else
            track->ground(20);
        PlayerController& p = racer();
        gc->isGamePaused = false;
        engine->time().setFixedDeltaTime(0.01f);
        engine->advance(0.8f);
        GameObject& human = *p.humanShape;
        // Makes sure the runner really stands on the surface the case is about, since the expected
        // lift depends on it.
        ASSERT_EQ(mover<ShapeController>(human).hitDown.is(tags::StairSlope), c.onStairs);
        ASSERT_TRUE(p.SwitchShape(shapeIndex(c.to)));
        glm::vec3 at{0.0f};
        ASSERT_TRUE(runUntil(
            [&] {
                // Taken anew on every check, so it ends as the human's position in the frame the
                // switch completes. A position from the request would be off by the distance run
                // during the wait.
                at = human.transform().position();
                return !p.isSwitching;
            },
            1.0f));
        GameObject& next = *p.shapeObject(c.to);
        EXPECT_NEAR(next.transform().position().y, at.y + c.lift, 0.02f);
        EXPECT_NEAR(next.transform().position().z, at.z, 0.02f);
        // The dot product of two unit vectors is the cosine of the angle between them, so this
        // allows a tilt of about 0.8 degrees.
        EXPECT_NEAR(glm::dot(next.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    }
}

TEST_F(Switching, ShapesKeepTheirVelocitiesAcrossASwitch) {
    track->ground(80);
    PlayerController& p = racer();
    gc->isGamePaused = false;
    engine->time().setFixedDeltaTime(0.01f);
    engine->advance(0.5f);
    // Copied by value, because the body's velocity is about to change with the switch.
    const glm::vec3 running = body(*p.humanShape).velocity();
    ASSERT_NEAR(running.z, def.humanSpeed, 0.05f);
    ASSERT_TRUE(p.SwitchShape(1));
    ASSERT_TRUE(runUntil([&] { return !p.isSwitching; }, 1.0f));
    // The shape being left keeps its last velocity in storedVelocity, and gets it back when it is
    // activated again.
    EXPECT_NEAR(mover<ShapeController>(*p.humanShape).storedVelocity.z, running.z, 0.05f);
    engine->advance(1.0f);
    const glm::vec3 driving = body(*p.jeepShape).velocity();
    ASSERT_TRUE(p.SwitchShape(0));
    ASSERT_TRUE(runUntil([&] { return !p.isSwitching; }, 1.0f));
    EXPECT_NEAR(mover<CarController>(*p.jeepShape).storedVelocity.z, driving.z, 0.05f);
    EXPECT_NEAR(body(*p.humanShape).velocity().z, running.z, 0.05f);  // restored on activation
}

TEST_F(Switching, ProgressIsMeasuredOnceASecondAndAtEachSwitch) {
    track->ground(60);
    track->finish();
    PlayerController& p = racer();
    auto& slider = engine->createObject("PositionSlider").addComponent<ui::Slider>();
    p.PositionSlider = slider.ref<ui::Slider>();
    gc->isGamePaused = false;
    engine->time().setFixedDeltaTime(0.01f);
    // The distance is the divisor of the progress value, so it has to be known and plausible
    // before the slider is read.
    ASSERT_GT(p.ActualDistance, 50.0f);
    // With the frame run in racer() this stays under one second, so the slider is untouched. The
    // next 0.2 s crosses the second and brings the first value.
    engine->advance(0.9f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    engine->advance(0.2f);
    EXPECT_NEAR(slider.value(), p.currDistance / p.ActualDistance, 1e-5f);
    EXPECT_GT(slider.value(), 0.05f);
    const float before = slider.value();
    ASSERT_TRUE(p.SwitchShape(1));
    ASSERT_TRUE(runUntil([&] { return !p.isSwitching; }, 1.0f));
    EXPECT_GT(slider.value(), before);
}

// --- hints

ProbeHit hitTagged(const char* tag) {
    // Sets only what marks a hit and its tag; the other fields keep their defaults. A ProbeHit
    // left as constructed stands for a probe that met nothing.
    ProbeHit h;
    h.hit = true;
    h.tag = tag;
    return h;
}

TEST(HintRules, EveryRuleInOrder) {
    using S = Shapes;
    const ProbeHit none;
    struct Case {
        const char* name;
        ProbeHit down, forward;
        S current;
        std::vector<int> offered;
        std::optional<S> expect;
    };
    auto v = [](std::initializer_list<S> l) {
        std::vector<int> out;
        for (S s : l) out.push_back(shapeIndex(s));
        return out;
    };
    // The number in a name is the rule's place in the order, and an earlier rule wins. Some rules
    // name a shape that is not offered, such as the tank for an obstacle with only the human
    // offered; others give no hint, such as open air without a glider.
    const Case cases[] = {
        {"1 balloon in the open air takes the car", none, none, S::AirPlane, v({S::Car, S::Parachute}),
         S::Car},
        {"2 open air takes the glider", none, none, S::Car, v({S::Car, S::Parachute}), S::Parachute},
        {"2 open air without a glider", none, none, S::Human, v({S::Human}), std::nullopt},
        {"3 stairs below", hitTagged("StairSlope"), none, S::Car, v({S::Car, S::Human}), S::Human},
        {"3 stairs ahead", hitTagged("Untagged"), hitTagged("StairSlope"), S::Car, v({S::Car, S::Human}),
         S::Human},
        {"4 cliff with balloon", hitTagged("Untagged"), hitTagged("Cliff"), S::Car, v({S::Car, S::AirPlane}),
         S::AirPlane},
        {"4 cliff without balloon", hitTagged("Untagged"), hitTagged("Cliff"), S::Car, v({S::Car}), S::Human},
        {"5 wall", hitTagged("Untagged"), hitTagged("TrainBlocker"), S::Human, v({S::Human, S::AirPlane}),
         S::AirPlane},
        {"5 untagged ahead", hitTagged("Untagged"), hitTagged("Untagged"), S::Human, v({S::AirPlane}),
         S::AirPlane},
        {"6 obstacle, not offered", hitTagged("Untagged"), hitTagged("Obstacle"), S::Human, v({S::Human}),
         S::Tank},
        {"6 bucket", hitTagged("Untagged"), hitTagged("Bucket"), S::Human, v({S::Tank}), S::Tank},
        {"7 ball", hitTagged("Untagged"), hitTagged("Ball"), S::Human, v({S::Human}), S::ZombieTruck},
        {"8 stopper, one offered", hitTagged("Water"), hitTagged("BoatStopper"), S::Boat, v({S::Car}),
         S::Car},
        {"9 water", hitTagged("Water"), none, S::Human, v({S::Human, S::Boat}), S::Boat},
        {"9 pusher", hitTagged("BoatPusher"), none, S::Car, v({S::Car, S::Boat}), S::Boat},
        {"10 bridge with scooter", hitTagged("Bridge"), none, S::Car, v({S::Car, S::Scooter}), S::Scooter},
        {"10 bridge without scooter", hitTagged("Bridge"), none, S::Car, v({S::Car}), S::Human},
        {"11 ice", hitTagged("Ice"), none, S::Car, v({S::Car, S::SnowBus}), S::SnowBus},
        {"12 sand", hitTagged("Sand"), none, S::Car, v({S::Car, S::QuadBike}), S::QuadBike},
        {"13 boat on ground", hitTagged("Untagged"), none, S::Boat, v({S::Boat, S::Scooter, S::Human}),
         S::Scooter},
        {"13 boat prefers car", hitTagged("Untagged"), none, S::Boat, v({S::Boat, S::Car, S::ZombieTruck}),
         S::Car},
        {"13 truck", hitTagged("Untagged"), none, S::ZombieTruck, v({S::ZombieTruck, S::Human}), S::Human},
        {"13 scooter", hitTagged("Untagged"), none, S::Scooter, v({S::Scooter, S::ZombieTruck}),
         S::ZombieTruck},
        {"13 car", hitTagged("Untagged"), none, S::Car, v({S::Car, S::Scooter}), S::Scooter},
        {"13 car falls back to human", hitTagged("Untagged"), none, S::Car, v({S::Car}), S::Human},
        {"13 other takes the truck", hitTagged("Untagged"), none, S::Human, v({S::Human, S::ZombieTruck}),
         S::ZombieTruck},
        {"13 other takes the car", hitTagged("Untagged"), none, S::Human, v({S::Human, S::Car}), S::Car},
        {"13 other without either", hitTagged("Untagged"), none, S::Tank, v({S::Human, S::Tank}),
         std::nullopt},
        {"13 gate closed", hitTagged("Untagged"), none, S::Boat, v({S::Boat, S::Tank}), std::nullopt},
        {"13 gate: car offered needs ground", none, hitTagged("Cash"), S::Boat, v({S::Boat, S::Car}),
         std::nullopt},
    };
    // The seed keeps runs repeatable. In the stopper row only one shape is offered, so a random
    // pick has a single possible result.
    Random rng(7);
    for (const Case& c : cases) {
        std::optional<S> got = HintShapeFor(c.down, c.forward, c.current, c.offered, rng);
        EXPECT_EQ(got.has_value(), c.expect.has_value()) << c.name;
        if (got && c.expect) {
            EXPECT_EQ(*got, *c.expect) << c.name << ": got " << shapeName(*got);
        }
    }
}

TEST(HintRules, StopperPicksAnyOfferedShape) {
    Random rng(3);
    // The indexes leave out 2 on purpose of the check: returning a position in the list instead of
    // the shape index stored there would put 2 into seen and fail.
    const std::vector<int> offered{0, 1, 3};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        auto s = HintShapeFor(hitTagged("Water"), hitTagged("BoatStopper"), Shapes::Boat, offered, rng);
        ASSERT_TRUE(s.has_value());
        seen.insert(shapeIndex(*s));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
}

class Hints : public Switching {
protected:
    // A car stopped for good in front of an obstacle, with hand hints over three buttons.
    PlayerController& stuckCar(std::vector<int> offered) {
        track->ground(6);
        track->obstacle();
        track->ground(10);
        PlayerController& p = racer();
        // Hand i belongs to the shape at indexesToSwitch[i]. The hands start inactive, so a
        // visible one was shown by the hint code.
        for (int i = 0; i < 3; ++i) {
            GameObject& hand = engine->createObject("hand" + std::to_string(i));
            hand.setActive(false);
            p.handTutorialsObjs.push_back(hand.ref());
        }
        p.indexesToSwitch = std::move(offered);
        gc->isGamePaused = false;
        p.SwitchShape(1);
        // The result is dropped, so a test that depends on the car being stopped has to assert it
        // itself.
        runUntil([&] { return mover<CarController>(*p.jeepShape).stopMoving; }, 4.0f);
        return p;
    }
    // Gives the first visible hand, or -1 when none is shown.
    int shownSlot(PlayerController& p) {
        for (size_t i = 0; i < p.handTutorialsObjs.size(); ++i)
            if (p.handTutorialsObjs[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Hints, ShowAfterFiveStillSecondsAndHideAfterFour) {
    PlayerController& p = stuckCar({0, 1, 6});
    ASSERT_TRUE(mover<CarController>(*p.jeepShape).stopMoving);
    ASSERT_TRUE(runUntil([&] { return body(*p.jeepShape).speed() < 0.5f; }, 3.0f));
    // Restarts the count once the car is still, so the time spent braking is left out. The hand
    // must then be absent at 4.9 s and appear by about 5.2 s.
    p.timeToHint = 0.0f;
    run(4.9f);
    EXPECT_EQ(shownSlot(p), -1);
    EXPECT_TRUE(p.IsHintHidden);
    ASSERT_TRUE(runUntil([&] { return shownSlot(p) != -1; }, 0.3f));
    EXPECT_EQ(shownSlot(p), 2);  // the tank's button, for the obstacle ahead
    EXPECT_FALSE(p.IsHintHidden);
    run(3.9f);
    EXPECT_EQ(shownSlot(p), 2);
    ASSERT_TRUE(runUntil([&] { return shownSlot(p) == -1; }, 0.3f));
    EXPECT_TRUE(p.IsHintHidden);
}

TEST_F(Hints, HintForAShapeNoButtonOffersShowsNoHand) {
    // The obstacle ahead calls for the tank, which is not among these shapes, so there is no hand
    // to show even after more than five seconds.
    PlayerController& p = stuckCar({0, 1});
    run(7.0f);
    EXPECT_EQ(shownSlot(p), -1);
    EXPECT_TRUE(p.IsHintHidden);
}

TEST_F(Hints, NeverWhileMovingNorWhilePaused) {
    track->ground(200);
    PlayerController& p = racer();
    for (int i = 0; i < 2; ++i) {
        GameObject& hand = engine->createObject("hand" + std::to_string(i));
        hand.setActive(false);
        p.handTutorialsObjs.push_back(hand.ref());
    }
    p.indexesToSwitch = {0, 1};
    gc->isGamePaused = false;
    p.SwitchShape(1);
    // At the player car's speed of 9 this covers about 72 of the 200 units, so the car is still
    // driving at the end.
    run(8.0f);
    EXPECT_TRUE(p.IsHintHidden);
    EXPECT_FLOAT_EQ(p.timeToHint, 0.0f);
    gc->isGamePaused = true;
    // Makes the car still and stopped, so the pause is what holds the hint back. On plain ground
    // the rules would point a car at the human, which is offered here.
    body(*p.jeepShape).setVelocity(glm::vec3(0.0f));
    mover<CarController>(*p.jeepShape).stopMoving = true;
    run(8.0f);
    EXPECT_TRUE(p.IsHintHidden);
}

TEST_F(Hints, CarOnStairsPointsAtTheHuman) {
    track->ground(6);
    track->stairs(6);
    PlayerController& p = racer();
    for (int i = 0; i < 2; ++i) {
        GameObject& hand = engine->createObject("hand" + std::to_string(i));
        hand.setActive(false);
        p.handTutorialsObjs.push_back(hand.ref());
    }
    // Reversed so that slot and shape index differ: the human, index 0, sits in slot 1, and that
    // is the hand expected.
    p.indexesToSwitch = {1, 0};
    gc->isGamePaused = false;
    p.SwitchShape(1);
    ASSERT_TRUE(runUntil([&] { return p.handTutorialsObjs[1]->activeSelf(); }, 10.0f));
    EXPECT_FALSE(p.handTutorialsObjs[0]->activeSelf());
}

}  // namespace mr::test
