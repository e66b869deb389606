#include "menus/MenuScene.h"
#include "menus/UIScreenHandler.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/ui/Image.h"

namespace mr {

void installMenuAutomation(Engine& engine, AutomationDriver& driver) {
    (void)engine;
    driver.addCommand("menu", [](const nlohmann::json&) {
        UIScreenHandler* h = UIScreenHandler::Instance;
        if (!h) throw AutomationError("no main menu is loaded; load the scene \"MainMenu\" first");
        return nlohmann::json{{"ok", true},
                              {"screen", UIScreenHandler::screenName(h->currentScreen)},
                              {"previous", UIScreenHandler::screenName(h->prevScreen)},
                              {"ready", h->started()},
                              {"energy", h->energyProgress ? h->energyProgress->fillAmount : 0.0f},
                              {"xps", h->xpsProgress ? h->xpsProgress->fillAmount : 0.0f}};
    });
}

}  // namespace mr
