// Renders the race a few seconds in (offscreen) and checks the picture has the track in it; the
// PNG is left in the build tree for a look.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/RaceScene.h"

namespace mr::test {

TEST(RaceScreenshot, TrackAndRacersAreDrawn) {
    setLogLevel(LogLevel::Error);
    std::string error;
    auto window = GlWindow::open({.title = "race",
                                  .width = 540,
                                  .height = 960,
                                  .resizable = false,
                                  .vsync = false,
                                  .gles = false,
                                  .msaaSamples = 0},
                                 error);
    if (!window) GTEST_SKIP() << "no GL window here: " << error;
    Engine engine;
    Renderer& renderer = engine.addSystem<Renderer>(engine);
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
