// Renders the race a few seconds in (offscreen) and checks what a player sees: the racer inside the
// frame with the road drawn around it, and the pause control on screen; the PNG is
// left in the build tree for a look.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/RaceScene.h"

#include "tests/platform/render/offscreen.h"
#include "tests/support/PixelChecks.h"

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

    PlayerController* player = engine.findObjectOfType<PlayerController>();
    ASSERT_TRUE(player && player->newShapeObject);
    GameObject* cameraObject = engine.find("Main Camera");
    ASSERT_NE(cameraObject, nullptr);
    const std::optional<glm::ivec2> racer = pictureOf(*image, *cameraObject->getComponent<Camera>(),
                                                      player->newShapeObject->transform().position());
    ASSERT_TRUE(racer.has_value()) << "the racer is behind the camera";
    ASSERT_TRUE(insidePicture(*image, *racer, 40)) << racer->x << ", " << racer->y;
    EXPECT_GT(shareUnlikeCommonest(*image, {racer->x - 30, racer->y - 60, 60, 80}), 0.05f)
        << "something is drawn where the racer stands";
    // The lower half is the road and the fields, not the sky of the upper corners.
    const glm::vec3 sky = meanColour(*image, {0, 0, 40, 40});
    EXPECT_LT(shareNear(*image, {0, image->height / 2, image->width, image->height / 2}, sky, 0.05f), 0.5f);
    GameObject* pause = engine.find("OnPauseButton");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(onScreen(*image, *pause));
}

}  // namespace mr::test
