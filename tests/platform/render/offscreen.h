#pragma once
// A hidden GL window for render tests; the tests skip, saying why, where no context can be made.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Renderer.h"

namespace mr::test {

struct Offscreen {
    std::unique_ptr<GlWindow> window;
    Renderer* renderer = nullptr;
    std::string error;

    // Opens a width x height drawable and adds a renderer to the engine.
    bool open(Engine& engine, int width, int height, bool gles = false) {
        window = GlWindow::open(GlWindowDef{.title = "render test",
                                            .width = width,
                                            .height = height,
                                            .resizable = false,
                                            .vsync = false,
                                            .gles = gles},
                                error);
        if (!window) return false;
        if (window->gles() != gles) {
            error = gles ? "GLES 3.0 is not offered" : "desktop GL 3.3 is not offered";
            return false;
        }
        const glm::ivec2 size = window->drawableSize();
        engine.screen().width = size.x;
        engine.screen().height = size.y;
        renderer = &engine.addSystem<Renderer>(engine);
        return true;
    }
};

#define MR_OPEN_OFFSCREEN(off, engine, w, h, ...)                              \
    if (!(off).open((engine), (w), (h)__VA_OPT__(, ) __VA_ARGS__))             \
    GTEST_SKIP() << "no offscreen GL context on this machine (" << (off).error \
                 << "); run with SDL_VIDEODRIVER=offscreen and Mesa's libgl1-mesa-dri/libegl1 installed"

}  // namespace mr::test
