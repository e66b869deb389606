#pragma once
// An SDL window with a current OpenGL 3.3 core context (GLES 3.0 where desktop GL is missing).
// The windowed run mode, the offscreen render tests and the benchmarks open one; with
// SDL_VIDEODRIVER=offscreen it needs no display.

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace mr {

struct GlWindowDef {
    std::string title = "Morph Rally";
    int width = 540;  // window points; the drawable may be larger on high-DPI screens
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool gles = false;    // ask for GLES 3.0 first, as phones have it (tests check the shaders there)
    int msaaSamples = 0;  // smoother edges, where the driver offers them and is not a software one
};

class GlWindow {
public:
    // nullptr with a sentence in error when no window or context can be made.
    static std::unique_ptr<GlWindow> open(const GlWindowDef& def, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    bool vsync() const { return vsync_; }
    bool gles() const { return gles_; }
    // Samples per pixel the renderer should draw with (Renderer::setSamples); 0 for none.
    int samples() const { return samples_; }
    // Presents the frame drawn since the last swap, once the driver has drawn the frame before it:
    // at most one swapped frame is still being drawn while the next one is prepared.
    void swap();
    // Returns once the driver has drawn everything asked of it so far.
    void finish();
    // Makes a fresh context after the old one was lost; the renderer must rebuild its objects.
    bool recreateContext(std::string& error);

private:
    GlWindow() = default;
    bool createContext(std::string& error);
    void waitForFrameBefore();
    void forgetFrameInFlight(bool contextAlive);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool wantVsync_ = true;
    bool wantGles_ = false;
    bool gles_ = false;
    int samples_ = 0;
    void* frameInFlight_ = nullptr;  // the fence after the last swap (a GLsync)
};

}  // namespace mr
