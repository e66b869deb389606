// Three levels in their three environments, drawn offscreen at the intro and in mid-race; the
// pictures (level-*.png) are left in the build tree for a look.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "race/Autopilot.h"
#include "race/EnvironmentMaps.h"
#include "race/GameController.h"
#include "race/RaceContent.h"
#include "race/RaceServices.h"

namespace mr::test {

TEST(LevelScreenshot, IntroAndMidRaceInEachEnvironment) {
    setLogLevel(LogLevel::Error);
    std::string error;
    auto window = GlWindow::open({.title = "levels",
                                  .width = 540,
                                  .height = 960,
                                  .resizable = false,
                                  .vsync = false,
                                  .gles = false,
                                  .msaaSamples = 0},
                                 error);
    // Without a GL window nothing can be drawn, so the test is skipped with the reason instead of
    // failing.
    if (!window) GTEST_SKIP() << "no GL window here: " << error;
    struct Shot {
        const char* name;
        int level;  // Classic, 0-based
        int map;
        // Simulated time after the intro's one second: the meadow race picture is taken 1 + 7 = 8
        // s into its run.
        float raceSeconds;
    };
    for (const Shot& shot :
         {Shot{"meadow", 0, 0, 7.0f}, Shot{"snow", 2, 1, 6.0f}, Shot{"sand", 4, 2, 9.0f}}) {
        SCOPED_TRACE(shot.name);
        // A new engine for each shot, so no race state carries over to the next level; the window
        // is shared by all three.
        Engine engine;
        Renderer& renderer = engine.addSystem<Renderer>(engine);
        RaceServices::of(engine).standalone.selectedLevel = shot.level;
        registerRaceContent(engine);
        engine.scenes().loadScene("Race");
        // Additive leaves the race scene loaded beside the environment, so both are there to draw.
        engine.scenes().loadScene(environmentLook(shot.map).name, LoadSceneMode::Additive);
        engine.advance(1.0f);
        EXPECT_TRUE(renderer.screenshot(std::string("level-") + shot.name + "-intro.png"));
        GameController& gc = GameController::Instance(engine);
        gc.OnTapToPlay();
        // The super character panel may be open after the tap; it is then hidden and OnStartGame
        // called directly, so that the race is under way for the second picture.
        if (gc.superCharacterPanel && gc.superCharacterPanel->activeSelf()) {
            gc.superCharacterPanel->setActive(false);
            gc.OnStartGame();
        }
        gc.gameObject().addComponent<Autopilot>();
        engine.advance(shot.raceSeconds);
        EXPECT_TRUE(renderer.screenshot(std::string("level-") + shot.name + "-race.png"));
        // A written picture does not prove that a race was drawn; more than 20 mesh instances rule
        // out a nearly empty one.
        EXPECT_GT(renderer.stats().meshInstances, 20);
    }
}

}  // namespace mr::test
