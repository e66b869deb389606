#include "app/GameSetup.h"

#include <cstdio>
#include <cstdlib>

#include "ads/AdServices.h"
#include "app/ObjectReport.h"
#include "flow/FlowScenes.h"
#include "menus/MenuScene.h"
#include "menus/UrlOpener.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioAutomation.h"
#include "platform/audio/AudioDemo.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/demo/PhysicsDemo.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderDemo.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiAutomation.h"
#include "platform/ui/UiDemo.h"
#include "profile/ProfileSetup.h"
#include "race/RaceScene.h"
#include "town/TownScene.h"

namespace mr {

void startSaveOpening(Engine& engine, const AppOptions& options) {
    if (!options.demo.empty()) return;
    PrefsStore* prefs = engine.system<PrefsStore>();
    if (!prefs) prefs = &engine.addSystem<PrefsStore>();
    if (prefs->path().empty()) prefs->openInBackground(options.dataDir);
}

std::string setupGame(Engine& engine, const AppOptions& options) {
    // A window makes every clip on a worker once its first frame is shown (which needs none), so no
    // sound is synthesised mid-game; headless runs make a clip when it first plays. A window sets up
    // once it is open: the device's libraries would hold the loader's lock while it loads the GL driver's.
    Audio::startInBackground(engine);
    startSaveOpening(engine, options);
    registerRenderDemo(engine);
    ui::registerUiDemo(engine);
    registerAudioDemo(engine);
    registerPhysicsDemo(engine);
    if (options.demo == "render") return kRenderDemoScene;
    if (options.demo == "ui") return ui::kUiDemoScene;
    if (options.demo == "audio") return kAudioDemoScene;
    if (options.demo == "physics") return kPhysicsDemoScene;
    if (!options.demo.empty()) {
        std::fprintf(stderr, "morphrally: no demo named '%s' (render, ui, audio, physics)\n",
                     options.demo.c_str());
        std::exit(2);
    }

    setupProfile(engine, options.dataDir);
    registerRaceScenes(engine);
    registerTownScenes(engine);
    // The flow stands in for any scene no room has registered; the menu replaces its stand-in.
    registerFlowScenes(engine);
    registerMenuScenes(engine);
    // Only a person at a window gets a browser; tests and scripts see the pages checked and logged.
    UrlOpener::of(engine).launch = !options.headless && (!options.automation || options.playerInput);
    return kStartupScene;
}

std::optional<std::string> setupGameOrReport(Engine& engine, const AppOptions& options) {
    try {
        return setupGame(engine, options);
    } catch (const std::exception& e) {
        MR_LOG_ERROR("APP: the game cannot start: %s", e.what());
        return std::nullopt;
    }
}

void setupAutomation(Engine& engine, AutomationDriver& driver, const AppOptions& options) {
    (void)options;
    ui::installUiAutomation(engine, driver);
    installProfileAutomation(engine, driver);
    installAudioAutomation(engine, driver);
    installRaceAutomation(engine, driver);
    installFlowAutomation(engine, driver);
    installMenuAutomation(engine, driver);
    installInspectCommand(engine, driver);
    installTownAutomation(engine, driver);
    installAdsAutomation(engine, driver);
}

}  // namespace mr
