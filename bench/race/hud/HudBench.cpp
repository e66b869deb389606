// The race HUD's share of a frame: laying out and drawing the HUD screen (four progress bars, the
// shape buttons, labels) into the UI draw list while the race runs; and the twelve shape icons
// painted from their shapes, which a window pays for once, on the frames that first show them.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"
#include "race/GameController.h"
#include "race/RaceScene.h"
#include "race/hud/ShapeIcons.h"

namespace {

void BM_HudLayoutAndDraw(benchmark::State& state) {
    mr::setLogLevel(mr::LogLevel::Error);
    mr::Engine engine;
    mr::registerRaceScenes(engine);
    engine.scenes().loadScene("Race");
    engine.tick(1.0f / 60.0f);
    mr::GameController::Instance(engine).OnTapToPlay();
    engine.advance(3.0f);
    mr::ui::UiSystem& ui = mr::ui::UiSystem::of(engine);
    mr::DrawList2D list;
    for (auto _ : state) {
        ui.layout();
        list.clear();
        ui.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_HudLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_PaintShapeIcons(benchmark::State& state) {
    for (auto _ : state)
        for (int s = 0; s < mr::kShapeCount; ++s) {
            mr::Image icon = mr::drawShapeIcon(static_cast<mr::Shapes>(s));
            benchmark::DoNotOptimize(icon.rgba.data());
        }
}
BENCHMARK(BM_PaintShapeIcons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
