#pragma once
// Draws the frame: every active camera by depth, each drawing the active mesh renderers, blob
// shadows and particles on its culling mask, then the 2D overlay lists submitted this frame, in
// submit order, then the cameras marked overUi. Opaque meshes are instanced: one draw per mesh
// contents and material state (colour travels per instance). Needs a current GL context
// (GlWindow) on the main thread; the windowed run mode adds it. Headless runs have none, and
// everything else works without it.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/DrawList2D.h"
#include "platform/resources/Image.h"

namespace mr {

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;      // every glDraw* of the frame
    int meshInstances = 0;  // renderer submeshes drawn, after culling
    int culled = 0;         // renderer submeshes outside their camera's view
    int triangles = 0;      // mesh triangles submitted
    int particles = 0;
    int overlayCommands = 0;
    int overlayBatches = 0;  // overlay draws after merging neighbours with the same texture and clip
    bool skipped = false;    // nothing drawn: no context, suspended, or a zero-size screen
};

class Renderer : public EngineSystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // The engine's renderer; nullptr when there is no window.
    static Renderer* of(Engine& engine) { return engine.system<Renderer>(); }

    // Adds a 2D list to this frame's overlay (copied). The UI calls it from afterLateUpdate.
    void submitOverlay(const DrawList2D& list);

    // Draws the frame now into the current framebuffer; false when skipped.
    bool drawFrame();
    // Does the CPU half of drawFrame (gathering, culling, sorting, batching) without touching GL.
    void prepareFrame();
    const FrameStats& stats() const { return stats_; }
    // Frames drawn since the renderer began (skipped ones not counted).
    uint64_t framesDrawn() const;

    // Draws the current frame again and reads it back, rows top to bottom.
    std::optional<Image> captureFrame();
    // captureFrame saved as PNG; false (with a log line) when nothing could be drawn or written.
    bool screenshot(const std::string& path);

    // The GL context died: forget every GL object without touching GL, skip drawing until
    // contextRestored() says a fresh context is current.
    void contextLost();
    void contextRestored();
    bool hasContext() const { return hasContext_; }
    // Draws each frame into a target with this many samples per pixel, resolved into the window at
    // its end (GlWindow::samples() says what the driver is worth); 0 draws straight into the window.
    void setSamples(int samples);
    int samples() const;
    // Whether the engine's frames are drawn (render()); a loop that shows only some of its frames
    // turns it off for the others. captureFrame and drawFrame draw regardless.
    void setDrawFrames(bool draw) { drawFrames_ = draw; }
    bool drawsFrames() const { return drawFrames_; }
    // While suspended (a minimised window) frames are not drawn; the game runs on.
    void setSuspended(bool suspended) { suspended_ = suspended; }

    void beforeUpdate() override;
    void render() override;

private:
    struct Impl;
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    bool hasContext_ = true;
    bool suspended_ = false;
    bool drawFrames_ = true;
};

}  // namespace mr
