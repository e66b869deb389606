// CPU cost of one frame: 500 mesh objects (a few meshes, a dozen materials) and 200 UI-like quads.
// Prepare is our side alone (gather, cull, sort, batch); Draw adds the GL calls into an offscreen
// context (on llvmpipe that includes the driver's vertex work); DrawAndFinish waits for the pixels.
// The argument picks the content: 1 = mixed primitives (~60 triangles each) sharing 12 materials,
// 0 = boxes only, which leaves mostly the per-draw cost, 2 = mixed with a fresh mesh and material
// per object (as builders that make both for every piece do).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace mr {
namespace {

constexpr int kObjects = 500;
constexpr int kQuads = 200;

struct BenchScene {
    Engine engine;
    Image atlas{256, 256, 0xFFFFFFFFu};
    DrawList2D overlay;

    explicit BenchScene(int64_t mode) {
        const bool mixed = mode != 0;
        RenderSettings& rs = RenderSettings::of(engine);
        rs.fog = true;
        rs.fogStart = 30.0f;
        rs.fogEnd = 90.0f;
        GameObject& cam = engine.createObject("Main Camera");
        cam.setTag(kMainCameraTag);
        cam.transform().setPosition({0, 6, -12});
        cam.transform().setEulerAngles({20, 0, 0});
        cam.addComponent<Camera>().farClipPlane = 150.0f;
        GameObject& sun = engine.createObject("Sun");
        sun.transform().setEulerAngles({50, -30, 0});
        sun.addComponent<Light>();

        const std::shared_ptr<const Mesh> meshes[] = {
            MeshFactory::box(), MeshFactory::sphere(0.5f, 10, 6), MeshFactory::cylinder(0.5f, 1.0f, 10),
            MeshFactory::cone(0.5f, 1.0f, 8), MeshFactory::capsule()};
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 12; ++i) materials.push_back(makeMaterial(colorFromHex(0x203040u * (i + 1))));
        for (int i = 0; i < kObjects; ++i) {
            GameObject& o = engine.createObject("Piece");
            // Four lanes of track pieces running away from the camera, some behind it (culled).
            o.transform().setPosition(
                {static_cast<float>(i % 4) * 3.0f - 4.5f, 0.5f, static_cast<float>(i / 4) - 10.0f});
            auto material =
                mode == 2 ? makeMaterial(materials[(i * 7) % 12]->color) : materials[(i * 7) % 12];
            auto mesh = mode == 2 ? std::make_shared<Mesh>(*meshes[i % 5]) : meshes[mixed ? i % 5 : 0];
            auto& r = o.addComponent<MeshRenderer>(mesh, material);
            r.castBlobShadow = i % 10 == 0;
        }
        // UI-like: panels untextured, labels from a glyph atlas, in runs of ten.
        for (int q = 0; q < kQuads; ++q) {
            const float x = static_cast<float>(q % 20) * 26.0f,
                        y = static_cast<float>(q / 20) * 40.0f + 100.0f;
            const auto first = static_cast<uint32_t>(overlay.vertices.size());
            const glm::vec4 c(1, 1, 1, 0.9f);
            const Vertex2D a{{x, y}, {0, 0}, c}, b{{x + 24, y}, {1, 0}, c}, d{{x + 24, y + 30}, {1, 1}, c},
                e{{x, y + 30}, {0, 1}, c};
            overlay.vertices.insert(overlay.vertices.end(), {a, b, d, a, d, e});
            overlay.commands.push_back(
                {.texture = (q / 10) % 2 ? &atlas : nullptr, .firstVertex = first, .vertexCount = 6});
        }
        engine.tick(1.0f / 60.0f);
    }
};

void reportStats(benchmark::State& state, const Renderer& r) {
    const FrameStats& s = r.stats();
    state.counters["instances"] = s.meshInstances;
    state.counters["culled"] = s.culled;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["overlayBatches"] = s.overlayBatches;
    state.counters["triangles"] = s.triangles;
}

void BM_PrepareFrame(benchmark::State& state) {
    BenchScene scene(state.range(0));
    Renderer renderer(scene.engine);  // no context needed: prepare does not touch GL
    for (auto _ : state) {
        renderer.beforeUpdate();
        renderer.submitOverlay(scene.overlay);
        renderer.prepareFrame();
        benchmark::ClobberMemory();
    }
    reportStats(state, renderer);
}
BENCHMARK(BM_PrepareFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void drawBench(benchmark::State& state, bool finish) {
    BenchScene scene(state.range(0));
    std::string error;
    auto window =
        GlWindow::open(GlWindowDef{.title = "bench", .width = 540, .height = 960, .vsync = false}, error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    const glm::ivec2 size = window->drawableSize();
    scene.engine.screen().width = size.x;
    scene.engine.screen().height = size.y;
    auto& renderer = scene.engine.addSystem<Renderer>(scene.engine);
    renderer.submitOverlay(scene.overlay);
    renderer.drawFrame();  // uploads meshes and textures once
    glFinish();
    for (auto _ : state) {
        renderer.beforeUpdate();
        renderer.submitOverlay(scene.overlay);
        renderer.drawFrame();
        if (finish) glFinish();
    }
    if (!finish) glFinish();
    reportStats(state, renderer);
    renderer.contextLost();  // the window and its context go first
}

void BM_DrawFrame(benchmark::State& state) {
    drawBench(state, false);
}
void BM_DrawFrameAndFinish(benchmark::State& state) {
    drawBench(state, true);
}
BENCHMARK(BM_DrawFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFrameAndFinish)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mr

BENCHMARK_MAIN();
