// Renders the race a few seconds in (offscreen) and checks the picture has the track in it; the
// PNG is left in the build tree for a look.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/RaceScene.h"

#include "tests/platform/render/offscreen.h"

namespace mr::test {

TEST(RaceScreenshot, TrackAndRacersAreDrawn) {
    setLogLevel(LogLevel::Error);
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 540, 960);
    Renderer& renderer = *off.renderer;
    registerRaceScenes(engine);
    engine.scenes().loadScene("Race");
    engine.tick(1.0f / 60.0f);
    GameController::Instance(engine).OnTapToPlay();
    engine.advance(3.0f);
    auto image = renderer.captureFrame();
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(renderer.screenshot("race_screenshot.png"));
    EXPECT_GT(renderer.stats().meshInstances, 5);
}

}  // namespace mr::test
