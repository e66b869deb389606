#pragma once
// The whole game on a fresh data folder, walked through the automation driver: the race, the
// flow's scenes (and the real menu when asked for) with every room's automation commands.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "flow/FlowScenes.h"
#include "menus/MenuScene.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiAutomation.h"
#include "profile/ProfileSetup.h"
#include "race/RaceScene.h"
#include "tests/support/DriverCalls.h"
#include "tests/support/ProfileWorld.h"

namespace mr::test {

struct DrivenGameDef {
    ProfileWorldDef world{.adRouter = true};
    bool menu = false;    // the real "MainMenu" in place of the flow's stand-in
    bool startUp = true;  // loads the start-up scene, as a launch does
};

class DrivenGame : public ::testing::Test, public ProfileWorld, public DriverCalls {
protected:
    explicit DrivenGame(const DrivenGameDef& def = {}) : ProfileWorld(def.world), driver(*engine) {
        calls = &driver;
        registerRaceScenes(*engine);
        registerFlowScenes(*engine);
        if (def.menu) registerMenuScenes(*engine);
        ui::installUiAutomation(*engine, driver);
        installProfileAutomation(*engine, driver);
        installRaceAutomation(*engine, driver);
        installFlowAutomation(*engine, driver);
        if (def.menu) installMenuAutomation(*engine, driver);
        if (def.startUp) engine->scenes().loadScene(kStartupScene);
    }

    void tap(const std::string& path) { send({{"cmd", "tap"}, {"path", path}}); }
    // Whether the object at path is active in the scene; false when there is none.
    bool active(const std::string& path) {
        const nlohmann::json a = driver.handle(nlohmann::json{{"cmd", "active"}, {"path", path}});
        return a.value("ok", false) && a["active"].get<bool>();
    }
    int pref(const std::string& key) { return send({{"cmd", "pref"}, {"key", key}})["value"].get<int>(); }
    nlohmann::json race() { return send({{"cmd", "race"}}); }
    // From the menu (loaded or on its way) into a started race of the selected level.
    void menuToRace() {
        ASSERT_TRUE(stepUntil([&] { return loaded("MainMenu"); }, 15.0f));
        tap("OnPlayButton");
        ASSERT_TRUE(stepUntil([&] { return loaded("Race"); }, 10.0f));
        step(0.5f);
        tap("OnTapToPlay");
    }

    AutomationDriver driver;
};

}  // namespace mr::test
