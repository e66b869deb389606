/*
 * Feeds pointer and key events to the engine's input and checks what each following frame reports.
 * Events only queue until a tick, so every test sends, ticks, then reads, and an extra tick would
 * change the phase seen.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace mr;

TEST(Input, PressAndReleaseAreSeparateFramesEvenWhenQueuedTogether) {
    Engine engine;
    Input& in = engine.input();
    in.pointerDown(0, {10, 20});
    // Both events wait for the same tick, yet the release is held back a frame: tick one reports
    // Began, tick two Ended, tick three no touch.
    in.pointerUp(0, {10, 20});
    engine.tick(1 / 60.0f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Began);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    engine.tick(1 / 60.0f);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(in.getMouseButtonUp(0));
    engine.tick(1 / 60.0f);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, MovesKeysAndAxes) {
    Engine engine;
    Input& in = engine.input();
    in.pointerDown(0, {0, 0});
    engine.tick(1 / 60.0f);
    in.pointerMove(0, {5, 3});
    engine.tick(1 / 60.0f);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.pointerDelta(), glm::vec2(5, 3));
    engine.tick(1 / 60.0f);
    EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary);

    in.keyDown(Key::D);
    in.keyDown(Key::Escape);
    engine.tick(1 / 60.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(in.backPressed());
    engine.tick(1 / 60.0f);
    // The back press lasts one frame, while D stays held because no key-up was sent.
    EXPECT_FALSE(in.backPressed());
    EXPECT_TRUE(in.getKey(Key::D));
    in.setVirtualAxis("Vertical", -0.5f);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(in.getAxis("Nonsense"), 0.0f);
}
