/*
 * Runs the easing curves and the tweens against known values. Each tween test builds its own
 * engine, starts tweens through the tween functions and moves time by hand with engine.advance,
 * given a span and mostly a step length. Results come back through the object's transform or
 * through callbacks that write to locals captured by reference. Times are chosen so that each
 * check falls before, inside or after a known part of the tween.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

using namespace mr;

TEST(Ease, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The In and Out forms mirror each other, so at t = 0.5 their values add up to 1: 0.234375 +
    // 0.765625 for the bounce, -0.0876975 + 1.0876975 for the back curve.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    // The loop counts enum values up to InOutBounce, so a curve placed after it would not be
    // checked here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
}

TEST(Tween, MoveWithDelayAndCompletion) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    int done = 0;
    // The delay comes before the one second of movement, so the tween ends at 1.5 s.
    tween::move(o, {10, 0, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onComplete([&] { ++done; });
    engine.advance(0.5f, 0.05f);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-4f);
    engine.advance(0.5f, 0.05f);
    // At 1.0 s the move is half done. One step of 0.05 s is worth 0.5 units, and the tolerance
    // allows for one step either way.
    EXPECT_NEAR(o.transform().position().x, 5.0f, 0.51f);
    // This runs to 1.6 s, past the end, so the position must stop at exactly 10 and the callback
    // must have run just once.
    engine.advance(0.6f, 0.05f);
    EXPECT_FLOAT_EQ(o.transform().position().x, 10.0f);
    EXPECT_EQ(done, 1);
}

TEST(Tween, UnscaledTweensRunWhilePaused) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    float scaled = 0, unscaled = 0;
    tween::value(engine, 0, 1, 1.0f, [&](float v) { scaled = v; }).setEase(Ease::Linear);
    tween::value(engine, 0, 1, 1.0f, [&](float v) { unscaled = v; }).setEase(Ease::Linear).setUpdate(true);
    // Both tweens already exist when time stops, and 2 s is twice their length. Only the one with
    // setUpdate(true) may move.
    engine.time().setTimeScale(0.0f);
    engine.advance(2.0f, 0.1f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    (void)o;
}

TEST(Tween, DiesWithItsTarget) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    int done = 0;
    Tween t = tween::scale(o, 2.0f, 1.0f).onComplete([&] { ++done; });
    engine.advance(0.2f);
    // The target goes at 0.2 s of 1 s. The next two seconds would have finished the tween, so a
    // late callback would show up in done.
    o.destroy();
    engine.advance(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST(Tween, SequenceAppendJoinCallbackInterval) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    std::vector<std::string> log;
    Sequence seq = tween::sequence(engine);
    // The move and the joined scale share 0 to 0.5 s, "mid" falls at 0.5, the interval lasts to
    // 1.0 and moveY to 1.5. insertCallback takes a time from the start of the sequence and adds no
    // length.
    seq.append(tween::moveX(o, 1.0f, 0.5f).setEase(Ease::Linear))
        .join(tween::scale(o, 2.0f, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { log.push_back("mid"); })
        .appendInterval(0.5f)
        .append(tween::moveY(o, 3.0f, 0.5f).setEase(Ease::Linear))
        .insertCallback(0.25f, [&] { log.push_back("quarter"); });
    seq.onComplete([&] { log.push_back("end"); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.5f);
    engine.advance(0.3f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter"}));
    // At 0.3 s of 0.5 s the scale has gone from 1 to 1 + 0.3 / 0.5 = 1.6.
    EXPECT_NEAR(o.transform().localScale().x, 1.6f, 0.01f);
    engine.advance(0.5f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "mid"}));
    EXPECT_FLOAT_EQ(o.transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 0.0f);  // still in the interval
    engine.advance(0.8f, 0.05f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 3.0f);
    EXPECT_EQ(log.back(), "end");
}

TEST(Tween, UnscaledSequenceWhilePausedAndDelayedCall) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    int calls = 0;
    Sequence seq = tween::sequence(engine);
    seq.append(tween::moveX(o, 2.0f, 0.5f)).appendCallback([&] { ++calls; });
    // The sequence's setting must reach the moveX inside it, which does not ask for unscaled time
    // itself.
    seq.setUpdate(true);
    tween::delayedCall(
        engine, 0.3f, [&] { ++calls; }, true);
    tween::delayedCall(engine, 0.3f, [&] { calls += 100; });  // scaled: waits for unpause
    engine.time().setTimeScale(0.0f);
    engine.advance(1.0f, 0.05f);
    // The scaled call adds 100 and the others 1, so the total tells which of them have run.
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(o.transform().position().x, 2.0f);
    engine.time().setTimeScale(1.0f);
    engine.advance(0.5f, 0.05f);
    EXPECT_EQ(calls, 102);
}

TEST(Tween, TextRevealsCodePoints) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    std::string shown;
    // The é takes two bytes in UTF-8. At 0.4 s two of the five characters are due, and counting
    // bytes would cut the é in half.
    tween::text(o, "Héllo", 1.0f, [&](const std::string& s) { shown = s; });
    engine.advance(0.4f, 0.1f);
    EXPECT_EQ(shown, "Hé");
    engine.advance(0.7f, 0.1f);
    EXPECT_EQ(shown, "Héllo");
}

TEST(Tween, LoopsYoyoAndKillComplete) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    float v = 0;
    Tween t = tween::value(
                  engine, 0, 1, 0.5f, [&](float x) { v = x; }, &o)
                  .setEase(Ease::Linear)
                  .setLoops(-1, LoopType::Yoyo);
    // The first pass takes 0.5 s, and 0.25 s of the way back brings the value to 0.5 again. With
    // -1 loops the tween stays active until it is killed.
    engine.advance(0.75f, 0.05f);
    EXPECT_NEAR(v, 0.5f, 0.06f);  // on the way back
    EXPECT_TRUE(t.isActive());
    t.kill();
    EXPECT_FALSE(t.isActive());

    int done = 0;
    Tween m = tween::moveX(o, 4.0f, 2.0f).onComplete([&] { ++done; });
    // kill(true) puts the object at its end value and runs onComplete at once, with no advance in
    // between.
    m.kill(true);
    EXPECT_FLOAT_EQ(o.transform().position().x, 4.0f);
    EXPECT_EQ(done, 1);
}
