#include "platform/render/GlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace mr {
namespace {
bool isSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name &&
           (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast"));
}

void* tryContext(SDL_Window* window, bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(window);
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowDef& def, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->wantVsync_ = def.vsync;
    w->wantGles_ = def.gles;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // One window without multisampling: the renderer draws into a multisampled target of its own
    // when the driver is worth it, so nothing has to be reopened once the driver is known.
    w->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(def.width, 1), std::max(def.height, 1), flags);
    if (!w->window_) {
        error = std::string("no window could be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!w->createContext(error)) return nullptr;  // the destructor closes the window
    // Software rasterisers pay for every sample: llvmpipe takes three times as long per frame.
    if (def.msaaSamples > 1 && !isSoftwareRenderer()) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        w->samples_ = std::min(def.msaaSamples, static_cast<int>(most));
        if (w->samples_ < 2) w->samples_ = 0;
    }
    return w;
}

bool GlWindow::createContext(std::string& error) {
    // Phones and some drivers only offer GLES; the shaders are written for both.
    gles_ = wantGles_;
    context_ = tryContext(window_, gles_);
    if (!context_) {
        const std::string firstError = SDL_GetError();
        gles_ = !gles_;
        context_ = tryContext(window_, gles_);
        if (!context_) {
            error = "no OpenGL 3.3 or GLES 3.0 context: " + firstError;
            return false;
        }
    }
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = wantVsync_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!wantVsync_) SDL_GL_SetSwapInterval(0);
    return true;
}

GlWindow::~GlWindow() {
    if (context_) {
        forgetFrameInFlight(SDL_GL_GetCurrentContext() == context_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
    waitForFrameBefore();
}

void GlWindow::finish() {
    glFinish();
}

void GlWindow::waitForFrameBefore() {
#ifndef __EMSCRIPTEN__  // the browser paces its own frames, and WebGL may not block on a fence
    // The driver keeps each queued frame's commands and buffers until it has drawn it: a loop that
    // submits faster than the driver rasterises would pile frames up in memory (a software driver
    // grew by hundreds of MiB). The frame just swapped may still draw while the next is prepared.
    if (frameInFlight_) {
        auto sync = static_cast<GLsync>(frameInFlight_);
        constexpr GLuint64 kOneSecond = 1'000'000'000;
        glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
        glDeleteSync(sync);
    }
    frameInFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
}

void GlWindow::forgetFrameInFlight(bool contextAlive) {
    if (frameInFlight_ && contextAlive) glDeleteSync(static_cast<GLsync>(frameInFlight_));
    frameInFlight_ = nullptr;
}

bool GlWindow::recreateContext(std::string& error) {
    // The lost context took its fence with it.
    forgetFrameInFlight(false);
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    return createContext(error);
}

}  // namespace mr
