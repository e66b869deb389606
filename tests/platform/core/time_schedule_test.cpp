/*
 * Drives the engine with chosen frame lengths and checks when routines, delayed calls, fixed steps
 * and posted work run. Components record what happened in plain fields, which the tests read
 * between ticks. Time scale is the main lever: at zero, scaled waits and fixed steps stand still
 * while unscaled ones go on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/schedule/Dispatcher.h"
#include "platform/schedule/Scheduler.h"

#include <thread>

using namespace mr;

namespace {
// The timed waits both mark unscaled time, so a scaled and a real-time wait can be compared on one
// clock.
struct Waiter : Component {
    std::vector<double> marks;
    bool flag = false;
    Routine scaled(double s) {
        co_await wait(s);
        marks.push_back(engine().time().unscaledTime());
    }
    Routine realtime(double s) {
        co_await waitRealtime(s);
        marks.push_back(engine().time().unscaledTime());
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            co_await nextFrame();
            marks.push_back(static_cast<double>(engine().time().frameCount()));
        }
    }
    Routine inner() {
        co_await wait(0.5);
        marks.push_back(1);
    }
    Routine outer() {
        // The outer routine resumes only after the inner one has ended, so mark 1 comes before
        // mark 2.
        co_await inner();
        marks.push_back(2);
        co_await waitUntil([this] { return flag; });
        marks.push_back(3);
    }
};

struct Stepper : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};
}  // namespace

TEST(Routines, ScaledWaitStopsWhilePausedRealtimeDoesNot) {
    Engine engine;
    auto& w = engine.createObject("W").addComponent<Waiter>();
    w.startRoutine(w.scaled(1.0));
    w.startRoutine(w.realtime(1.0));
    engine.time().setTimeScale(0.0f);
    engine.advance(1.5f, 0.1f);
    ASSERT_EQ(w.marks.size(), 1u);  // only the unscaled wait finished
    // The tolerance is one 0.1 s frame, because a wait can only end on a frame.
    EXPECT_NEAR(w.marks[0], 1.0, 0.1001);
    engine.time().setTimeScale(1.0f);
    engine.advance(1.05f, 0.1f);
    ASSERT_EQ(w.marks.size(), 2u);
    // The scaled wait made no progress during the 1.5 s pause, so its full second ends near 1.5 +
    // 1.0 = 2.5.
    EXPECT_NEAR(w.marks[1], 2.5, 0.1001);
}

TEST(Routines, NextFrameResumesOncePerFrame) {
    Engine engine;
    auto& w = engine.createObject("W").addComponent<Waiter>();
    const double start = static_cast<double>(engine.time().frameCount());
    w.startRoutine(w.frames());
    // Ten frames are run but the routine marks three, so a double resume or a skipped frame would
    // show in the list.
    engine.advance(10 / 60.0f);
    EXPECT_EQ(w.marks, (std::vector<double>{start + 1, start + 2, start + 3}));
}

TEST(Routines, NestedRoutinesAndWaitUntil) {
    Engine engine;
    auto& w = engine.createObject("W").addComponent<Waiter>();
    w.startRoutine(w.outer());
    // The 0.6 s covers the inner 0.5 s wait; the outer routine then stays parked until the flag is
    // set.
    engine.advance(0.6f, 0.1f);
    EXPECT_EQ(w.marks, (std::vector<double>{1, 2}));
    w.flag = true;
    engine.tick(0.1f);
    EXPECT_EQ(w.marks, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST(Routines, DeactivationAndDestructionStopThem) {
    Engine engine;
    GameObject& o = engine.createObject("W");
    auto& w = o.addComponent<Waiter>();
    w.startRoutine(w.scaled(0.5));
    o.setActive(false);
    engine.advance(1.0f, 0.1f);
    // Deactivation ends the routine rather than pausing it: a full second after reactivation, its
    // 0.5 s wait still leaves no mark.
    o.setActive(true);
    engine.advance(1.0f, 0.1f);
    EXPECT_TRUE(w.marks.empty());
    // An inactive object cannot start routines, as in the usual engine.
    o.setActive(false);
    // A refused start returns 0 in place of a routine id.
    EXPECT_EQ(w.startRoutine(w.scaled(0.1)), 0u);
    o.setActive(true);
    w.startRoutine(w.scaled(0.5));
    o.destroy();
    engine.advance(1.0f, 0.1f);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST(Routines, StopAllRoutines) {
    Engine engine;
    auto& w = engine.createObject("W").addComponent<Waiter>();
    w.startRoutine(w.scaled(0.2));
    w.startRoutine(w.realtime(0.2));
    w.stopAllRoutines();
    engine.advance(1.0f, 0.1f);
    EXPECT_TRUE(w.marks.empty());
}

TEST(Invoke, ByNameCancelAndUnscaled) {
    Engine engine;
    auto& w = engine.createObject("W").addComponent<Waiter>();
    int a = 0, b = 0, c = 0;
    w.invoke("A", 0.5f, [&] { ++a; });
    w.invoke("B", 0.5f, [&] { ++b; });
    // The final true puts C on unscaled time, so it fires during the pause while A waits for the
    // scale to return.
    w.invoke(
        "C", 0.5f, [&] { ++c; }, true);
    EXPECT_TRUE(w.isInvoking("A"));
    w.cancelInvoke("B");
    engine.time().setTimeScale(0.0f);
    engine.advance(1.0f, 0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(c, 1);  // unscaled delayed operations complete while paused
    engine.time().setTimeScale(1.0f);
    engine.advance(1.0f, 0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(w.isInvoking("A"));
}

TEST(FixedStep, StepsPerFrameForBothStepLengths) {
    struct Case {
        float step;
        float frame;
        int frames;
        int expected;
    };
    // Expected steps are total time over step length: 60 frames of 1/60 s at 0.02 s give 50, and
    // 10 frames of 0.1 s also give 50, five per frame.
    const Case cases[] = {
        {0.02f, 1 / 60.0f, 60, 50},   // one second at 0.02 s
        {0.01f, 1 / 60.0f, 60, 100},  // one second at 0.01 s
        {0.02f, 0.1f, 10, 50},        // long frames run several steps each
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& s = engine.createObject("S").addComponent<Stepper>();
        engine.time().setFixedDeltaTime(c.step);
        for (int i = 0; i < c.frames; ++i) engine.tick(c.frame);
        // One step of slack allows for float rounding at the last step boundary.
        EXPECT_NEAR(s.steps, c.expected, 1) << "step " << c.step << " frame " << c.frame;
    }
}

TEST(FixedStep, LengthChangesBetweenSteps) {
    Engine engine;
    auto& s = engine.createObject("S").addComponent<Stepper>();
    engine.time().setFixedDeltaTime(0.02f);
    engine.advance(0.5f);
    const int before = s.steps;
    engine.time().setFixedDeltaTime(0.01f);
    engine.advance(0.5f);
    EXPECT_NEAR(before, 25, 1);
    EXPECT_NEAR(s.steps - before, 50, 1);
    // The two halves add up to 25 × 0.02 + 50 × 0.01 = 1.0 s; the slack is about one long step.
    EXPECT_NEAR(engine.time().fixedTime(), 1.0, 0.021);
}

TEST(FixedStep, PausedTimeRunsNoSteps) {
    Engine engine;
    auto& s = engine.createObject("S").addComponent<Stepper>();
    engine.time().setTimeScale(0.0f);
    engine.advance(1.0f);
    EXPECT_EQ(s.steps, 0);
    engine.time().setFixedDeltaTime(-1.0f);  // refused
    // The negative length leaves the previous value in place, here the 0.02 s the engine started
    // with.
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.02f);
}

TEST(Dispatcher, OtherThreadsPostToTheFrame) {
    Engine engine;
    int ran = 0;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) engine.dispatcher().post([&] { ++ran; });
    });
    t.join();
    // Posting only queues the calls. They run inside the tick, after the join, so the plain int
    // needs no lock.
    EXPECT_EQ(ran, 0);
    engine.tick(0.016f);
    EXPECT_EQ(ran, 100);
}
