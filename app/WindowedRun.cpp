#include "app/WindowedRun.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "app/GameSetup.h"
#include "app/WindowedLoop.h"
#include "platform/audio/Audio.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/ui/FontLibrary.h"

namespace mr {
namespace {

constexpr float kAutomationFrame = 1.0f / 60.0f;

// Lines from stdin, read on a thread of their own so the window stays live between commands.
struct LineQueue {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool closed = false;
};

void readLines(std::shared_ptr<LineQueue> queue) {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::lock_guard lock(queue->mutex);
        queue->lines.push_back(std::move(line));
    }
    std::lock_guard lock(queue->mutex);
    queue->closed = true;
}

// Sleeps until the frame's deadline; the deadline moves on by whole frames so pacing does not drift.
class FramePacer {
public:
    void wait(int targetFps) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double budget = 1.0 / std::max(targetFps > 0 ? targetFps : 60, 1);
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
        if (deadline_ == 0.0 || now - deadline_ > 0.25) deadline_ = now;  // first frame, or fell far behind
        deadline_ += budget;
        const double left = deadline_ - now;
        if (left > 0.0005) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }

private:
    double deadline_ = 0.0;
};

// Sanitizer builds take every object down, so LeakSanitizer sees what the game itself leaks.
#ifdef MR_SANITIZE
constexpr bool kLeaveWithoutTeardown = false;
#else
constexpr bool kLeaveWithoutTeardown = true;
#endif

// Ends the process once the save is on disk and the output written: taking down every scene object,
// the GL context and SDL one by one cost about a third of a one-frame run, and the system frees it
// all at once.
[[noreturn]] void leaveWithoutTeardown(Engine& engine, int exitCode) {
    if (PrefsStore* prefs = engine.system<PrefsStore>()) prefs->close();
    // Not every stream: the stdin reader holds its stream's lock while it waits for a line.
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

// The audio device opens on a worker; SDL must not shut down under it (SDL_Quit would wait forever).
void quitSdl(Engine& engine) {
    if (Audio* audio = engine.system<Audio>()) audio->hasDevice();
    SDL_Quit();
}

int runAutomation(Engine& engine, const AppOptions& options, WindowedLoop& loop, Renderer& renderer) {
    AutomationDriver driver(engine);
    setupAutomation(engine, driver, options);
    if (!options.playerInput) loop.ignorePlayerInput();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    driver.setFrameStepper([&] {
        loop.stepScripted(kAutomationFrame, static_cast<double>(SDL_GetPerformanceCounter()) / freq);
    });
    installScreenshotCommand(driver, engine, renderer);

    auto queue = std::make_shared<LineQueue>();
    std::thread(readLines, queue).detach();  // blocked on stdin at exit; the process ends it
    FramePacer pacer;
    while (!driver.quit() && !engine.quitRequested()) {
        std::deque<std::string> lines;
        bool closed = false;
        {
            std::lock_guard lock(queue->mutex);
            lines.swap(queue->lines);
            closed = queue->closed;
        }
        for (const std::string& line : lines) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            std::cout << AutomationDriver::answerLine(driver.handle(line)) << "\n" << std::flush;
            if (driver.quit() || engine.quitRequested()) break;
        }
        if (closed && lines.empty()) break;
        if (lines.empty()) {
            // Between commands the game holds still; the window keeps showing the last frame.
            loop.pumpEvents();
            renderer.drawFrame();
            loop.present();
            pacer.wait(60);
        }
    }
    if (!options.screenshot.empty()) renderer.screenshot(options.screenshot);
    return 0;
}

}  // namespace

int runWindowed(Engine& engine, const AppOptions& options) {
    // The save opens on a worker while the window opens; the audio device once it is open (setupGame).
    startSaveOpening(engine, options);
    // The first frame's text needs the fonts open; FreeType and the faces load while the window does.
    ui::FontLibrary::openInBackground(engine.resources().file("fonts"));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        MR_LOG_ERROR("APP: no window could be opened (%s); try --headless", SDL_GetError());
        return 1;
    }
    std::string error;
    auto window = GlWindow::open(GlWindowDef{.width = 540, .height = 960, .msaaSamples = 4}, error);
    if (!window) {
        MR_LOG_ERROR("APP: %s; try --headless, or SDL_VIDEODRIVER=offscreen for a run without a display",
                     error.c_str());
        SDL_Quit();
        return 1;
    }
    const std::optional<std::string> setUp = setupGameOrReport(engine, options);
    if (!setUp) {
        window.reset();
        quitSdl(engine);
        return 1;
    }
    const std::string& firstScene = *setUp;
    int exitCode = 0;
    {
        Renderer& renderer = engine.addSystem<Renderer>(engine);
        renderer.setSamples(window->samples());
        if (Audio* audio = engine.system<Audio>()) audio->makeClipsInBackground(true);
        WindowedLoop loop(engine, *window, renderer);
        engine.scenes().loadScene(firstScene);
        if (options.automation) {
            exitCode = runAutomation(engine, options, loop, renderer);
        } else {
            Uint64 last = SDL_GetPerformanceCounter();
            const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
            FramePacer pacer;
            int frame = 0;
            while (!engine.quitRequested()) {
                loop.pumpEvents();
                const Uint64 now = SDL_GetPerformanceCounter();
                // A --frames run is a recording: every frame is exactly 1/60 s, however long it took.
                const float dt = options.frames ? 1.0f / 60.0f : static_cast<float>((now - last) / freq);
                last = now;
                engine.tick(dt);
                if (options.frames && ++frame >= *options.frames) {
                    // The recording's last frame is shown and drawn before the run ends.
                    window->swap();
                    window->finish();
                    break;
                }
                loop.present();
                if (!options.frames) pacer.wait(engine.time().targetFrameRate());
            }
            if (!options.screenshot.empty() && !renderer.screenshot(options.screenshot)) exitCode = 1;
        }
        if (kLeaveWithoutTeardown) leaveWithoutTeardown(engine, exitCode);
        // The context goes with the window; the renderer must not touch GL after that.
        renderer.contextLost();
    }
    window.reset();
    quitSdl(engine);
    return exitCode;
}

}  // namespace mr
