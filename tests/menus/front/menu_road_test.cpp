// The real road with this menu in place of the flow's stand-in: start-up, consent, the menu with
// its map behind it, play -> level -> card -> weapon store -> race on the real race scene.

#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdRouter.h"
#include "flow/FlowScenes.h"
#include "flow/SceneHandler.h"
#include "menus/MainMenuTutorial.h"
#include "menus/MenuScene.h"
#include "menus/UIScreenHandler.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/Services.h"
#include "platform/ui/UiAutomation.h"
#include "profile/Controller.h"
#include "profile/ProfileSetup.h"
#include "race/GameController.h"
#include "race/RaceScene.h"
#include "race/RaceServices.h"
#include "race/hud/GameplayUI.h"
#include "tests/support/DriverCalls.h"

namespace mr::menutest {
namespace {

using nlohmann::json;

class MenuRoad : public ::testing::Test, protected test::DriverCalls {
protected:
    MenuRoad() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-menuroad-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
        engine = std::make_unique<Engine>();
        setupProfile(*engine, dir.string());
        engine->system<Services>()->setRewardedAds(std::make_unique<ScriptedRewardedAds>());
        AdRouter::install(*engine, std::make_unique<AdRouterStandIn>());
        driver = std::make_unique<AutomationDriver>(*engine);
        calls = driver.get();
        registerRaceScenes(*engine);
        registerFlowScenes(*engine);
        registerMenuScenes(*engine);
        ui::installUiAutomation(*engine, *driver);
        installProfileAutomation(*engine, *driver);
        installMenuAutomation(*engine, *driver);
    }
    ~MenuRoad() override {
        driver.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // These roads go past the menu's tutorials, which have tests of their own.
    void stopTutorials() {
        for (MainMenuTutorial* t : engine->findObjectsOfType<MainMenuTutorial>()) t->Stop();
    }
    void tap(const std::string& path) {
        send({{"cmd", "tap"}, {"path", path}});
        send({{"cmd", "step"}, {"seconds", 0.5}});
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutomationDriver> driver;
};

TEST_F(MenuRoad, FromStartUpThroughTheMenuIntoTheRace) {
    engine->scenes().loadScene(kStartupScene);
    send({{"cmd", "step"}, {"seconds", 1.0}});
    tap("PrivacyPolicyAccepted");
    ASSERT_TRUE(
        stepUntil([&] { return UIScreenHandler::Instance && UIScreenHandler::Instance->started(); }, 20.0f));
    ASSERT_TRUE(SceneHandler::Instance);
    send({{"cmd", "step"}, {"seconds", 1.0}});
    ASSERT_EQ(SceneHandler::Instance->LoadedScenes.size(), 1u) << "the level's map stands behind the menu";
    EXPECT_TRUE(loaded(SceneHandler::Instance->LoadedScenes.front()));
    stopTutorials();
    tap("MenuCanvas/Main/OnPlayButton");
    tap("MenuCanvas/Weapon/OnLevelButton");
    tap("Level1");
    EXPECT_EQ(send({{"cmd", "menu"}}).value("screen", ""), "WeaponStore");
    tap("MenuCanvas/WeaponStore/Next");
    EXPECT_TRUE(stepUntil([&] { return loaded("Race"); }, 15.0f));
}

TEST_F(MenuRoad, TwoTapsFromTheMenuToTheSelectedLevelAndTheBackKeyOnTheIntroGoesHome) {
    Controller::Instance->setUnlockLevel(4);
    Controller::Instance->setSelectedLevel(2);
    engine->scenes().loadScene(kMenuScene);
    ASSERT_TRUE(
        stepUntil([&] { return UIScreenHandler::Instance && UIScreenHandler::Instance->started(); }, 20.0f));
    stopTutorials();
    tap("MenuCanvas/Main/OnPlayButton");
    EXPECT_EQ(send({{"cmd", "menu"}}).value("screen", ""), "Weapon");
    tap("MenuCanvas/Weapon/OnLoadingButton");
    ASSERT_TRUE(stepUntil([&] { return loaded("Race"); }, 15.0f));
    EXPECT_EQ(RaceServices::of(*engine).SelectedLevel(), 2) << "the race is the level the menu had selected";

    // The intro waits for a tap; the back key leaves it for the menu through the loading screen.
    GameController* race = GameController::instanceOrNull(*engine);
    ASSERT_TRUE(race && race->gameUI);
    ASSERT_TRUE(stepUntil([&] { return race->gameUI->current == GameplayUI::ScreenName::Start; }, 5.0f));
    send({{"cmd", "key"}, {"key", "Escape"}});
    EXPECT_EQ(race->gameUI->current, GameplayUI::ScreenName::Loading);
    EXPECT_TRUE(stepUntil([&] { return loaded(kMenuScene) && !loaded("Race"); }, 15.0f));
}

}  // namespace
}  // namespace mr::menutest
