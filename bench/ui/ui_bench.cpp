// Cost of the UI pass on screens the size of the game's menus, headless (no GL).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiDemo.h"
#include "platform/ui/UiSystem.h"

using namespace mr;
using namespace mr::ui;
using UiImage = mr::ui::Image;

namespace {
// A menu with a scroll list of rows, each a rounded card with a label, a bar and a button.
void buildMenu(Engine& engine, int rows) {
    Canvas& canvas = createCanvas(engine);
    GameObject& root = canvas.gameObject();
    createImage(root, "Background", RectDef::fill(), {.color = rgb(0x58B7F0)});
    ScrollRect& list = createScrollList(root, "List", RectDef::fill({40, 40, 300, 300}));
    for (int i = 0; i < rows; ++i) {
        UiImage& row = createImage(list.content->gameObject(), "Row" + std::to_string(i), {.size = {0, 180}},
                                   {.cornerRadius = 30, .shadowColor = rgba(0x00000030)});
        createText(row.gameObject(), "Name", RectDef::fill({30, 300, 20, 90}),
                   {.text = "Level " + std::to_string(i) + " <color=orange>NEW</color>",
                    .fontSize = 44,
                    .alignment = TextAnchor::MiddleLeft,
                    .bold = true});
        createBar(row.gameObject(), "Progress", RectDef::pinned({0, 0}, {30, 20}, {600, 40}),
                  {.fillAmount = 0.4f});
        createButton(row.gameObject(), "Play", RectDef::pinned({1, 0.5f}, {-20, 0}, {220, 100}),
                     {.label = "PLAY"});
    }
}
// Builds the engine's draw list over and over, after one frame to settle the screen.
void measureDrawList(benchmark::State& state, Engine& engine) {
    engine.tick(1.0f / 60.0f);
    DrawList2D list;
    UiSystem& ui = UiSystem::of(engine);
    for (auto _ : state) {
        ui.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
}  // namespace

static void BM_DrawListDemo(benchmark::State& state) {
    Engine engine;
    registerUiDemo(engine);
    engine.scenes().loadScene(kUiDemoScene);
    measureDrawList(state, engine);
}
BENCHMARK(BM_DrawListDemo)->Unit(benchmark::kMicrosecond);

static void BM_DrawListMenuRows(benchmark::State& state) {
    Engine engine;
    buildMenu(engine, static_cast<int>(state.range(0)));
    measureDrawList(state, engine);
}
BENCHMARK(BM_DrawListMenuRows)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// A whole headless frame of a 100-row menu: two layout passes and the pointer pass.
static void BM_FrameMenuHeadless(benchmark::State& state) {
    Engine engine;
    buildMenu(engine, 100);
    for (auto _ : state) engine.tick(1.0f / 60.0f);
}
BENCHMARK(BM_FrameMenuHeadless)->Unit(benchmark::kMicrosecond);

// A counter label whose text changes every frame (cash flying in).
static void BM_TextRelayout(benchmark::State& state) {
    Engine engine;
    Canvas& canvas = createCanvas(engine);
    Text& t = createText(canvas.gameObject(), "Cash", {.size = {600, 120}}, {.fontSize = 60, .bold = true});
    UiSystem::of(engine).layout();
    int n = 0;
    for (auto _ : state) {
        t.text = "Cash " + std::to_string(100000 + (n++ % 900000));
        benchmark::DoNotOptimize(t.layout().glyphs.data());
    }
}
BENCHMARK(BM_TextRelayout)->Unit(benchmark::kMicrosecond);

static void BM_RaycastMenu(benchmark::State& state) {
    Engine engine;
    buildMenu(engine, 100);
    engine.tick(1.0f / 60.0f);
    UiSystem& ui = UiSystem::of(engine);
    float y = 0.0f;
    for (auto _ : state) {
        y = y > 960.0f ? 0.0f : y + 7.0f;
        benchmark::DoNotOptimize(ui.raycast({300.0f, y}));
    }
}
BENCHMARK(BM_RaycastMenu)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
