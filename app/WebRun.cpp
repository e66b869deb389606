#include "app/WebRun.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/GameSetup.h"
#include "app/WindowedLoop.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace mr {
namespace {

constexpr float kAutomationFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.25f;  // a tab that was hidden does not come back to a huge step

// Everything the page keeps alive between frames.
struct BrowserGame {
    AppOptions options;
    Engine engine;
    std::unique_ptr<GlWindow> window;
    Renderer* renderer = nullptr;
    std::unique_ptr<WindowedLoop> loop;
    std::unique_ptr<AutomationDriver> driver;
    double lastTick = 0.0;
    double lastDrawnStep = 0.0;
    bool releaseBack = false;
    bool shownFirstFrame = false;
    std::set<std::string> scenesShown;
    std::string answer;

    explicit BrowserGame(const AppOptions& o)
        : options(o), engine(EngineConfig{.seed = o.seed, .uiOnDemand = false}) {}
};

BrowserGame* game = nullptr;

// When the page first showed a frame and each scene: Module.mrMarks, in ms since the page opened.
void markShown(BrowserGame& g) {
    if (!g.shownFirstFrame) {
        g.shownFirstFrame = true;
        EM_ASM({ Module.mrMarks.firstFrame = performance.now(); });
    }
    for (Scene* scene : g.engine.scenes().loadedScenes())
        if (g.scenesShown.insert(scene->name()).second)
            EM_ASM({ Module.mrMarks.scenes[UTF8ToString($0)] = performance.now(); }, scene->name().c_str());
}

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

void frame(void*) {
    BrowserGame& g = *game;
    g.loop->pumpEvents();
    if (g.driver) {
        // A script moves time; between its commands the page keeps showing the game as it stands.
        g.renderer->drawFrame();
        g.loop->present();
        markShown(g);
        return;
    }
    const double now = nowSeconds();
    const double budget = 1.0 / std::max(g.engine.time().targetFrameRate(), 1);
    // The browser calls at its display's rate; a game asking for fewer frames skips some.
    if (now - g.lastTick < budget * 0.9) return;
    const float dt = static_cast<float>(std::min(now - g.lastTick, static_cast<double>(kLongestFrame)));
    g.lastTick = now;
    g.engine.tick(dt);
    if (std::exchange(g.releaseBack, false)) g.engine.input().keyUp(Key::Escape);
    g.loop->present();
    markShown(g);
}

void setUpDriver(BrowserGame& g) {
    g.driver = std::make_unique<AutomationDriver>(g.engine);
    setupAutomation(g.engine, *g.driver, g.options);
    if (!g.options.playerInput) g.loop->ignorePlayerInput();
    g.driver->setFrameStepper([&g] {
        g.loop->pumpEvents();
        // Steps run as fast as they can; only one a display frame is drawn, the others would only
        // pile up work for the GPU.
        const double now = nowSeconds();
        const bool shown = now - g.lastDrawnStep >= 1.0 / 60.0;
        g.renderer->setDrawFrames(shown);
        g.engine.tick(kAutomationFrame);
        if (std::exchange(g.releaseBack, false)) g.engine.input().keyUp(Key::Escape);
        g.renderer->setDrawFrames(true);
        if (shown) g.lastDrawnStep = now;
    });
    installScreenshotCommand(*g.driver, g.engine, *g.renderer);
}

}  // namespace

int runInBrowser(const AppOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        MR_LOG_ERROR("APP: SDL could not start in the page (%s)", SDL_GetError());
        return 1;
    }
    game = new BrowserGame(options);  // lives as long as the page
    BrowserGame& g = *game;
    std::string firstScene;
    try {
        firstScene = setupGame(g.engine, g.options);
    } catch (const std::exception& e) {
        MR_LOG_ERROR("APP: the game cannot start: %s", e.what());
        return 1;
    }
    std::string error;
    // The canvas is the window: the page sizes it (the largest 9:16 box), and SDL gives it one
    // pixel per device pixel of that box, so nothing is drawn only to be scaled away.
    g.window =
        GlWindow::open(GlWindowDef{.width = 540, .height = 960, .resizable = true, .gles = true}, error);
    if (!g.window) {
        MR_LOG_ERROR("APP: %s", error.c_str());
        return 1;
    }
    g.renderer = &g.engine.addSystem<Renderer>(g.engine);
    g.renderer->setSamples(g.window->samples());
    g.loop = std::make_unique<WindowedLoop>(g.engine, *g.window, *g.renderer);
    g.loop->takeFingers();
    g.engine.scenes().loadScene(firstScene);
    if (g.options.automation) setUpDriver(g);
    g.lastTick = nowSeconds();
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
    return 0;
}

}  // namespace mr

// The page's side (web/pre.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mr_web_command(const char* line) {
    using namespace mr;
    if (!mr::game || !mr::game->driver)
        return R"({"ok":false,"error":"the page was opened without ?automation"})";
    mr::game->answer = AutomationDriver::answerLine(mr::game->driver->handle(std::string(line ? line : "")));
    return mr::game->answer.c_str();
}

// The page's back gesture is the phone's back key: pressed now, released after the next frame.
EMSCRIPTEN_KEEPALIVE void mr_web_back() {
    if (!mr::game || (mr::game->driver && !mr::game->options.playerInput)) return;
    mr::game->engine.input().keyDown(mr::Key::Escape);
    mr::game->releaseBack = true;
}

EMSCRIPTEN_KEEPALIVE void mr_web_save_synced(int ok, const char* why) {
    if (!mr::game) return;
    if (mr::PrefsStore* prefs = mr::game->engine.system<mr::PrefsStore>())
        prefs->durableStoreDone(ok != 0, why ? why : "");
}
}
