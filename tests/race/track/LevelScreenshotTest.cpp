// Three levels in their three environments, drawn offscreen at the intro and in mid-race; the
// pictures (level-*.png) are left in the build tree for a look.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/RaceServices.h"
#include "race/autoplay/Autopilot.h"
#include "race/track/EnvironmentMaps.h"
#include "race/track/RaceContent.h"

#include "tests/platform/render/offscreen.h"

namespace mr::test {

TEST(LevelScreenshot, IntroAndMidRaceInEachEnvironment) {
    setLogLevel(LogLevel::Error);
    struct Shot {
        const char* name;
        int level;  // Classic, 0-based
        int map;
        float raceSeconds;
    };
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
        GameController& gc = GameController::Instance(engine);
        gc.OnTapToPlay();
        if (gc.superCharacterPanel && gc.superCharacterPanel->activeSelf())
            gc.OnClickSuperCharacterNoThanks();
        gc.gameObject().addComponent<Autopilot>();
        engine.advance(shot.raceSeconds);
        EXPECT_TRUE(renderer.screenshot(std::string("level-") + shot.name + "-race.png"));
        EXPECT_GT(renderer.stats().meshInstances, 20);
    }
}

}  // namespace mr::test
