#include "app/GameSetup.h"

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace mr {

std::string setupGame(Engine& engine, const AppOptions& options) {
    (void)options;
    // Until the game's own scenes exist, start-up is an empty scene.
    engine.scenes().registerScene("Startup", [](Scene& scene) { scene.createObject("Main Camera"); });
    return "Startup";
}

void setupAutomation(Engine& engine, AutomationDriver& driver, const AppOptions& options) {
    (void)engine;
    (void)driver;
    (void)options;
}

}  // namespace mr
