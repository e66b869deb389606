// The menu as a script plays it on a fresh data folder: the top bar, back to the exit confirmation
// and back again, and play -> level -> card -> weapon store -> next into the race.

#include <gtest/gtest.h>

#include "platform/automation/AutomationDriver.h"
#include "platform/input/Input.h"
#include "platform/ui/UiAutomation.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

class MenuScript : public MenuTest {
protected:
    // The base fixture builds the engine before driver is constructed, so driver can bind to it
    // here. The three install calls then add the commands that the helpers below send.
    MenuScript() : driver(*engine) {
        ui::installUiAutomation(*engine, driver);
        installProfileAutomation(*engine, driver);
        installMenuAutomation(*engine, driver);
    }
    // Sends one request and expects "ok" to be true, so the tests need not check it again. An
    // answer without "ok" counts as failed, and the message shows both sides of the exchange.
    nlohmann::json ask(const nlohmann::json& request) {
        nlohmann::json answer = driver.handle(request);
        EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
        return answer;
    }
    std::string textOf(const std::string& path) {
        return ask({{"cmd", "text"}, {"path", path}}).value("text", "");
    }
    std::string screen() { return ask({{"cmd", "menu"}}).value("screen", ""); }
    // The half second after the tap gives the screen change time to finish before the next query.
    void tap(const std::string& path) {
        ask({{"cmd", "tap"}, {"path", path}});
        ask({{"cmd", "step"}, {"seconds", 0.5}});
    }
    // Holds the key down over one frame and only then releases it. With no step in between, the
    // press and the release would fall into the same frame.
    void back() {
        engine->input().keyDown(Key::Escape);
        ask({{"cmd", "step"}, {"frames", 1}});
        engine->input().keyUp(Key::Escape);
        ask({{"cmd", "step"}, {"seconds", 0.5}});
    }
    AutomationDriver driver;
};

TEST_F(MenuScript, AFreshPlayerSeesTheTopBarAndCanReachTheRace) {
    ask({{"cmd", "load"}, {"scene", "MainMenu"}});
    ask({{"cmd", "step"}, {"seconds", 2.5}});
    EXPECT_EQ(textOf("cashText"), "0");
    EXPECT_EQ(textOf("goldText"), "0");
    EXPECT_EQ(textOf("rankText"), "1");
    EXPECT_EQ(textOf("xpsText"), "XPS :02/224");
    const nlohmann::json menu = ask({{"cmd", "menu"}});
    EXPECT_EQ(menu.value("screen", ""), "Main");
    EXPECT_NEAR(menu.value("energy", 0.0f), 0.9f, 1e-6f);

    back();
    EXPECT_EQ(screen(), "Exit");
    back();
    EXPECT_EQ(screen(), "Main");

    // This road goes past the first-visit tutorial, which has tests of its own.
    for (MainMenuTutorial* t : engine->findObjectsOfType<MainMenuTutorial>()) t->Stop();
    tap("MenuCanvas/Main/OnPlayButton");
    EXPECT_EQ(screen(), "Weapon");
    tap("MenuCanvas/Weapon/OnLevelButton");
    EXPECT_EQ(screen(), "Level");
    tap("Level1");
    EXPECT_EQ(screen(), "WeaponStore");
    // Cards are named from 1 but levels are stored from 0, so "Level1" stores 0. The default of -1
    // keeps a missing value from passing as level 0.
    EXPECT_EQ(ask({{"cmd", "pref"}, {"key", "ProtoTypeLevel"}}).value("value", -1), 0);
    tap("MenuCanvas/WeaponStore/Next");
    ask({{"cmd", "step"}, {"seconds", 2.0}});
    const nlohmann::json scenes = ask({{"cmd", "scene"}});
    EXPECT_EQ(scenes.value("active", ""), "Race") << scenes.dump();
}

}  // namespace
}  // namespace mr::menutest
