/*
 * Gives automation scripts two commands: one reports the state of the main menu, the other sends
 * an address through UrlOpener. Both look up what they need when called, so they can be installed
 * before a menu exists. Failed preconditions are raised as AutomationError.
 */
#include "menus/MenuScene.h"
#include "menus/UIScreenHandler.h"
#include "menus/UrlOpener.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/ui/Image.h"

namespace mr {

// The openUrl command keeps a reference to engine, which must outlive the driver's use of it.
void installMenuAutomation(Engine& engine, AutomationDriver& driver) {
    driver.addCommand("menu", [](const nlohmann::json&) {
        UIScreenHandler* h = UIScreenHandler::Instance;
        if (!h) throw AutomationError("no main menu is loaded; load the scene \"MainMenu\" first");
        // A progress bar that is not set reports 0, the same as an empty one.
        return nlohmann::json{{"ok", true},
                              {"screen", UIScreenHandler::screenName(h->currentScreen)},
                              {"previous", UIScreenHandler::screenName(h->prevScreen)},
                              {"ready", h->started()},
                              {"energy", h->energyProgress ? h->energyProgress->fillAmount : 0.0f},
                              {"xps", h->xpsProgress ? h->xpsProgress->fillAmount : 0.0f}};
    });
    // The way every outside page leaves the game, for a script to try addresses the menus never hold.
    driver.addCommand("openUrl", [&engine](const nlohmann::json& r) {
        auto it = r.find("url");
        // Covers both a missing field and one of another type, so the string conversion below
        // cannot fail.
        if (it == r.end() || !it->is_string()) throw AutomationError("openUrl needs a string \"url\"");
        return nlohmann::json{{"ok", true}, {"opened", UrlOpener::of(engine).open(it->get<std::string>())}};
    });
}

}  // namespace mr
