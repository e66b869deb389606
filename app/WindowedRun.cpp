#include "app/WindowedRun.h"

#include <SDL2/SDL.h>

#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "app/GameSetup.h"
#include "platform/audio/Audio.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"

namespace mr {
namespace {

constexpr float kAutomationFrame = 1.0f / 60.0f;

Key toKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Unknown;
    }
}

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

// A screenshot path from a script: a .png file in an existing folder, with no ".." steps.
bool screenshotPathOk(const std::string& file, std::string& error) {
    const std::filesystem::path p(file);
    if (p.extension() != ".png") {
        error = "screenshot \"file\" must end in .png";
        return false;
    }
    for (const auto& part : p)
        if (part == "..") {
            error = "screenshot \"file\" may not contain '..'";
            return false;
        }
    const std::filesystem::path dir = p.parent_path();
    std::error_code ec;
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        error = "no folder '" + dir.string() + "' for the screenshot";
        return false;
    }
    return true;
}

class WindowedLoop {
public:
    WindowedLoop(Engine& engine, GlWindow& window, Renderer& renderer)
        : engine_(engine), window_(window), renderer_(renderer) {
        syncScreen();
    }

    void setAppPaused(bool paused) {
        if (Services* s = engine_.system<Services>()) s->lifecycle().setPaused(paused);
    }

    // Scripted runs ignore the real mouse and keys: a stray click must not change what a script sees.
    void ignorePlayerInput() { acceptInput_ = false; }

    void pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!acceptInput_ && isPlayerInput(e.type)) continue;
            switch (e.type) {
                case SDL_QUIT:
                    engine_.requestQuit();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESIZED ||
                        e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                        syncScreen();
                    // This platform's background and resume: minimised or unfocused, then back.
                    // Scripted runs leave it to the script ({"cmd":"ads","action":"pause"}).
                    if (acceptInput_) {
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                            e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                            setAppPaused(true);
                        else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                 e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                            setAppPaused(false);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        engine_.input().pointerDown(0, toPixels(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        engine_.input().pointerUp(0, toPixels(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    engine_.input().pointerMove(0, toPixels(e.motion.x, e.motion.y));
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat) engine_.input().keyDown(toKey(e.key.keysym.sym));
                    break;
                case SDL_KEYUP:
                    engine_.input().keyUp(toKey(e.key.keysym.sym));
                    break;
                case SDL_RENDER_DEVICE_RESET:
                    // The driver threw the device away (mobile, driver updates): remake the context.
                    MR_LOG_WARN("APP: the graphics device was reset; the GL context will be made again");
                    renderer_.contextLost();
                    break;
                case SDL_TEXTINPUT: {
                    InputEvent text;
                    text.kind = InputEvent::Kind::Text;
                    text.text = e.text.text;
                    engine_.input().push(text);
                    break;
                }
                default:
                    break;
            }
        }
    }

    // Shows what the renderer drew this frame; a dead context is remade here.
    void present() {
        if (!renderer_.hasContext()) {
            restoreContext();
            return;
        }
        if (!minimised_) window_.swap();
        if (!clipsStarted_) {
            clipsStarted_ = true;
            Audio::of(engine_).loadSynthClips();
        }
    }

private:
    void syncScreen() {
        const glm::ivec2 drawable = window_.drawableSize();
        const Uint32 flags = SDL_GetWindowFlags(window_.sdlWindow());
        minimised_ = (flags & SDL_WINDOW_MINIMIZED) != 0 || drawable.x <= 0 || drawable.y <= 0;
        renderer_.setSuspended(minimised_);
        // A minimised window keeps the last real size: the game's layout never sees 0 x 0.
        if (minimised_) return;
        engine_.screen().width = drawable.x;
        engine_.screen().height = drawable.y;
        const glm::ivec2 points = window_.windowSize();
        scale_ = points.x > 0 && points.y > 0 ? glm::vec2(drawable) / glm::vec2(points) : glm::vec2(1.0f);
        float dpi = 0.0f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.sdlWindow()), &dpi, nullptr, nullptr) == 0 &&
            dpi > 0.0f)
            engine_.screen().dpi = dpi * scale_.y;
    }

    // Mouse positions come in window points, top-left origin; the game wants drawable pixels, bottom-left.
    glm::vec2 toPixels(int x, int y) const {
        return {static_cast<float>(x) * scale_.x,
                static_cast<float>(engine_.screen().height) - static_cast<float>(y) * scale_.y};
    }

    void restoreContext() {
        const Uint64 now = SDL_GetTicks64();
        if (now < nextRestoreTry_) return;
        nextRestoreTry_ = now + 1000;
        std::string error;
        if (window_.recreateContext(error)) {
            MR_LOG_INFO("APP: the GL context was made again; drawing resumes");
            renderer_.contextRestored();
        } else {
            MR_LOG_WARN("APP: the GL context could not be made again (%s); retrying each second",
                        error.c_str());
        }
    }

    static bool isPlayerInput(Uint32 type) {
        return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
               type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
    }

    Engine& engine_;
    GlWindow& window_;
    Renderer& renderer_;
    bool acceptInput_ = true;
    glm::vec2 scale_{1.0f};
    bool minimised_ = false;
    bool clipsStarted_ = false;  // the clips are made on a worker once the first frame is shown
    Uint64 nextRestoreTry_ = 0;
};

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

int runAutomation(Engine& engine, const AppOptions& options, WindowedLoop& loop, Renderer& renderer) {
    AutomationDriver driver(engine);
    setupAutomation(engine, driver, options);
    loop.ignorePlayerInput();
    Uint64 lastPresent = 0;
    driver.setFrameStepper([&] {
        loop.pumpEvents();
        // Steps run as fast as they can; the window shows at most 60 of them a second, and only
        // those are drawn: the others would only pile up work in the GL driver.
        const Uint64 now = SDL_GetTicks64();
        const bool shown = now - lastPresent >= 16;
        renderer.setDrawFrames(shown);
        engine.tick(kAutomationFrame);
        renderer.setDrawFrames(true);
        if (shown) {
            lastPresent = now;
            loop.present();
        }
    });
    driver.addCommand("screenshot", [&](const nlohmann::json& r) {
        auto it = r.find("file");
        if (it == r.end() || !it->is_string()) throw AutomationError("screenshot needs a string \"file\"");
        const std::string file = it->get<std::string>();
        std::string error;
        if (!screenshotPathOk(file, error)) throw AutomationError(error);
        if (!renderer.screenshot(file))
            throw AutomationError("the frame could not be drawn or saved to '" + file + "'");
        return nlohmann::json{
            {"file", file}, {"width", engine.screen().width}, {"height", engine.screen().height}};
    });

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

int runWindowed(Engine& engine, const AppOptions& options, const std::string& firstScene) {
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
    int exitCode = 0;
    {
        Renderer& renderer = engine.addSystem<Renderer>(engine);
        renderer.setSamples(window->samples());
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
                if (options.frames && ++frame >= *options.frames) break;
                loop.present();
                if (!options.frames) pacer.wait(engine.time().targetFrameRate());
            }
            if (!options.screenshot.empty() && !renderer.screenshot(options.screenshot)) exitCode = 1;
        }
        // The context goes with the window; the renderer must not touch GL after that.
        renderer.contextLost();
    }
    window.reset();
    // The audio device opens on a worker; SDL must not shut down under it.
    if (Audio* audio = engine.system<Audio>()) audio->hasDevice();
    SDL_Quit();
    return exitCode;
}

}  // namespace mr
