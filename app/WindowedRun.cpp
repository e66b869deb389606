#include "app/WindowedRun.h"

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace mr {
namespace {
Key toKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F12: return Key::F12;
        default: return Key::Unknown;
    }
}
}  // namespace

int runWindowed(Engine& engine, const AppOptions& options, const std::string& firstScene) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        MR_LOG_ERROR("APP: no window could be opened (%s); try --headless", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Morph Rally", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          engine.screen().width, engine.screen().height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        MR_LOG_ERROR("APP: no window could be opened (%s); try --headless", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    engine.scenes().loadScene(firstScene);
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int frame = 0;
    while (!engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            const int h = engine.screen().height;
            switch (e.type) {
                case SDL_QUIT: engine.requestQuit(); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
                        engine.screen().width = e.window.data1;
                        engine.screen().height = e.window.data2;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        engine.input().pointerDown(0, {float(e.button.x), float(h - e.button.y)});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        engine.input().pointerUp(0, {float(e.button.x), float(h - e.button.y)});
                    break;
                case SDL_MOUSEMOTION: engine.input().pointerMove(0, {float(e.motion.x), float(h - e.motion.y)}); break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat) engine.input().keyDown(toKey(e.key.keysym.sym));
                    break;
                case SDL_KEYUP: engine.input().keyUp(toKey(e.key.keysym.sym)); break;
                default: break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>((now - last) / freq);
        last = now;
        engine.tick(dt);
        if (options.frames && ++frame >= *options.frames) break;
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        const double budget = 1.0 / engine.time().targetFrameRate();
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace mr
