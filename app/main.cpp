// Morph Rally: picks the run mode from the command line and runs the frame loop.

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "app/WebRun.h"
#include "app/WindowedRun.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalNotifications.h"

using namespace mr;

namespace {
// The reminders the game has scheduled, one a line, soonest first.
int printNotifications(const AppOptions& options) {
    LocalNotifications service(options.dataDir, true);
    auto list = service.scheduled();
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.notification.FireTime < b.notification.FireTime; });
    if (list.empty()) std::cout << "no reminders are scheduled in " << options.dataDir << "\n";
    for (const auto& e : list) {
        const std::time_t t = static_cast<std::time_t>(e.notification.FireTime);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", std::localtime(&t));
        std::cout << e.id << "  " << when << "  [" << e.channel << "]  " << e.notification.Title << ": "
                  << e.notification.Text << "\n";
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (auto exitCode = parseOptions(argc, argv, options)) return *exitCode;

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        MR_LOG_ERROR("APP: cannot create the data folder '%s': %s", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    if (options.notifications) return printNotifications(options);

#ifdef __EMSCRIPTEN__
    // The browser calls the game once a frame; main returns at once and the game lives on the heap.
    return runInBrowser(options);
#endif

    // Every level in engines of its own, without the profile: the save is left alone.
    if (options.headless && options.autoplayAll) return runAutoplayAll(options, std::cout);

    Engine engine(EngineConfig{.seed = options.seed, .uiOnDemand = options.headless});
    if (!options.headless) return runWindowed(engine, options);

    const std::optional<std::string> setUp = setupGameOrReport(engine, options);
    if (!setUp) return 1;
    const std::string& firstScene = *setUp;

    if (options.autoplay) return runAutoplay(engine, options, std::cout);

    engine.scenes().loadScene(firstScene);
    if (options.automation) {
        AutomationDriver driver(engine);
        setupAutomation(engine, driver, options);
        driver.run(std::cin, std::cout);
        return 0;
    }
    const int frames = options.frames.value_or(60 * 10);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.tick(1.0f / 60.0f);
    return 0;
}
