// Frames a script steps in a window: every one is simulated, only those a display would show are drawn.

#include <gtest/gtest.h>

#include "app/WindowedLoop.h"
#include "tests/platform/render/offscreen.h"

namespace mr {
namespace {

TEST(ScriptedFrames, OnlyTheFramesADisplayWouldShowAreDrawn) {
    struct Case {
        const char* what;
        int steps;
        double secondsApart;  // of the clock between two steps
        uint64_t drawn;
    };
    const Case cases[] = {
        {"a bulk step at one instant", 1000, 0.0, 1},
        // 17 ms is the first whole millisecond past a 60 Hz display's frame.
        {"steps a millisecond apart", 600, 0.001, 36},
        {"steps slower than the display", 10, 0.02, 10},
    };
    for (const Case& c : cases) {
        Engine engine;
        test::Offscreen off;
        MR_OPEN_OFFSCREEN(off, engine, 90, 160);
        WindowedLoop loop(engine, *off.window, *off.renderer);
        const uint64_t before = off.renderer->framesDrawn();
        uint64_t said = 0;
        for (int i = 0; i < c.steps; ++i) said += loop.stepScripted(1.0f / 60.0f, 100.0 + i * c.secondsApart);
        EXPECT_EQ(engine.time().frameCount(), static_cast<uint64_t>(c.steps))
            << c.what << ": every step is simulated";
        EXPECT_EQ(off.renderer->framesDrawn() - before, c.drawn) << c.what;
        EXPECT_EQ(said, c.drawn) << c.what;
        EXPECT_TRUE(off.renderer->drawsFrames()) << c.what << ": a frame the game draws itself is drawn";
    }
}

}  // namespace
}  // namespace mr
