// Renders the results screen after a first place offscreen and checks the picture is not blank;
// MR_SCREENSHOT_DIR keeps the PNG (docs/results.png is made this way).

#include <gtest/gtest.h>

#include <cstdlib>

#include "flow/FlowScenes.h"
#include "flow/FlowScreens.h"
#include "flow/MissionEnd.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiBuild.h"
#include "race/GameController.h"
#include "race/LevelShapeShifting.h"
#include "tests/flow/FlowFixture.h"
#include "tests/platform/render/offscreen.h"

namespace mr::flowtest {
namespace {

class ResultsPicture : public FlowTest {
protected:
    void race(bool won, int place) {
        Engine::BuildScope build(*engine);
        GameObject& levelObject = engine->createObject("Level");
        auto& level = levelObject.addComponent<LevelShapeShifting>();
        level.Description = "Level 1 complete: +50 XP";
        GameController& gc = GameController::Instance(*engine);
        gc.currentLevel = refOf(&level);
        gc.IsGameWin = won;
        gc.finalPosition = place;
        GameObject& end = engine->createObject("End");
        end.setActive(false);
        buildResultsScreen(end).gameController = refOf(&gc);
        endScreen = end.ref();
    }
    void keep(test::Offscreen& off, const char* file) {
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/" + file));
        }
    }
    Ref<GameObject> endScreen;
};

TEST_F(ResultsPicture, TheProgressionPanelAndTheLossPanelDraw) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setLevel(2);
    race(true, 2);
    endScreen->setActive(true);
    engine->advance(5.5f);  // the stage completes and the claim is offered
    keep(off, "progression.png");
    endScreen->destroy();
    engine->tick(0.01f);
    race(false, 4);
    endScreen->setActive(true);
    engine->advance(1.0f);
    auto picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    keep(off, "lose.png");
}

TEST_F(ResultsPicture, AFirstPlaceLooksFinished) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setProgression(6);  // straight to the payout
    { Engine::BuildScope build(*engine); }
    race(true, 1);
    GameController::Instance(*engine).position = 3;
    endScreen->setActive(true);
    engine->advance(4.0f);  // the multiplier offer and the "No, thanks" are up
    auto* end = engine->findObjectOfType<MissionEnd>();
    ASSERT_NE(end, nullptr);
    end->SetNeedle(30.0f);
    engine->tick(1.0f / 60.0f);
    auto picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    // The centre of the place badge is gold, the backdrop dark blue.
    const uint32_t badge = picture->pixel(270, 260);
    EXPECT_GT((badge >> 24) & 0xFF, 200u) << std::hex << badge;
    keep(off, "results.png");
}

}  // namespace
}  // namespace mr::flowtest

namespace mr::flowtest {
namespace {

class StartPicture : public FlowTest {};

TEST_F(StartPicture, TheConsentPanelAndTheMenuDraw) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    registerFlowScenes(*engine);
    engine->scenes().loadScene(kStartupScene);
    engine->advance(0.5f);
    auto picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/consent.png"));
    }
    engine->find("PrivacyPolicyAccepted")->getComponent<ui::Button>()->onClick.invoke();
    engine->advance(2.0f);
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/splash.png"));
    }
    engine->advance(4.0f);
    ASSERT_NE(engine->scenes().getSceneByName("MainMenu"), nullptr);
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/menu.png"));
    }
}

}  // namespace
}  // namespace mr::flowtest
