// Three levels in their three environments, drawn offscreen at the intro and in mid-race: the intro
// shows the level's title and the tap-to-play control, the race shows the player's racer inside
// the frame with the shape buttons on screen, and the three environments do not look alike. The
// pictures (level-*.png) are left in the build tree for a look.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/RaceServices.h"
#include "race/autoplay/Autopilot.h"
#include "race/hud/StartCamera.h"
#include "race/track/EnvironmentMaps.h"
#include "race/track/RaceContent.h"

#include "tests/platform/render/offscreen.h"
#include "tests/support/PixelChecks.h"

namespace mr::test {

TEST(LevelScreenshot, IntroAndMidRaceInEachEnvironment) {
    setLogLevel(LogLevel::Error);
    struct Shot {
        const char* name;
        int level;  // Classic, 0-based
        int map;
        float raceSeconds;
    };
    std::vector<glm::vec3> skies;
    for (const Shot& shot :
         {Shot{"meadow", 0, 0, 7.0f}, Shot{"snow", 2, 1, 6.0f}, Shot{"sand", 4, 2, 9.0f}}) {
        SCOPED_TRACE(shot.name);
        Engine engine;
        Offscreen off;
        MR_OPEN_OFFSCREEN(off, engine, 540, 960);
        Renderer& renderer = *off.renderer;
        RaceServices::of(engine).standalone.selectedLevel = shot.level;
        registerRaceContent(engine);
        engine.scenes().loadScene("Race");
        engine.scenes().loadScene(environmentLook(shot.map).name, LoadSceneMode::Additive);
        engine.advance(1.0f);
        EXPECT_TRUE(renderer.screenshot(std::string("level-") + shot.name + "-intro.png"));
        std::optional<Image> intro = renderer.captureFrame();
        ASSERT_TRUE(intro.has_value());
        StartCamera* presenter = engine.findObjectOfType<StartCamera>();
        ASSERT_TRUE(presenter && presenter->titleText);
        EXPECT_GT(shareUnlikeCommonest(*intro, pictureRectOf(*intro, *presenter->titleText)), 0.02f)
            << "the level's title is written on the intro";
        GameObject* tapToPlay = engine.find("OnTapToPlay");
        ASSERT_NE(tapToPlay, nullptr);
        EXPECT_TRUE(onScreen(*intro, *tapToPlay));
        GameController& gc = GameController::Instance(engine);
        gc.OnTapToPlay();
        if (gc.superCharacterPanel && gc.superCharacterPanel->activeSelf())
            gc.OnClickSuperCharacterNoThanks();
        gc.gameObject().addComponent<Autopilot>();
        engine.advance(shot.raceSeconds);
        EXPECT_TRUE(renderer.screenshot(std::string("level-") + shot.name + "-race.png"));
        EXPECT_GT(renderer.stats().meshInstances, 20);
        std::optional<Image> race = renderer.captureFrame();
        ASSERT_TRUE(race.has_value());
        // The player's racer is in the frame, drawn over the road (not lost off the edge or behind).
        PlayerController* player = engine.findObjectOfType<PlayerController>();
        ASSERT_TRUE(player && player->newShapeObject);
        GameObject* cameraObject = engine.find("Main Camera");
        ASSERT_NE(cameraObject, nullptr);
        const std::optional<glm::ivec2> racer = pictureOf(*race, *cameraObject->getComponent<Camera>(),
                                                          player->newShapeObject->transform().position());
        ASSERT_TRUE(racer.has_value()) << "the racer is behind the camera";
        EXPECT_TRUE(insidePicture(*race, *racer, 40)) << racer->x << ", " << racer->y;
        if (insidePicture(*race, *racer, 40)) {
            EXPECT_GT(shareUnlikeCommonest(*race, {racer->x - 30, racer->y - 60, 60, 80}), 0.05f)
                << "something is drawn where the racer stands";
        }
        int buttonsSeen = 0;
        for (const char* control : {"OnClickShape1", "OnClickShape2"}) {
            GameObject* button = engine.find(control);
            ASSERT_NE(button, nullptr) << control;
            if (!button->activeInHierarchy()) continue;
            EXPECT_TRUE(onScreen(*race, *button));
            // The button is the light card the player looks for, not the road behind it.
            EXPECT_GT(shareNear(*race, pictureRectOf(*race, *button), glm::vec3(1.0f), 0.25f), 0.3f)
                << control;
            ++buttonsSeen;
        }
        EXPECT_GT(buttonsSeen, 0) << "the shape buttons are up";
        skies.push_back(meanColour(*race, {0, 0, race->width, race->height / 4}));
    }
    // Each environment has its own look: the top of the race pictures differ in colour.
    ASSERT_EQ(skies.size(), 3u);
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GT(colourDistance(skies[a], skies[b]), 0.04f) << "environments " << a << " and " << b;
}

}  // namespace mr::test
