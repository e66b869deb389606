// The main menu's costs: building the whole scene (every screen, 30 level cards, the models) and
// one headless frame of the menu at rest.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "flow/FlowScenes.h"
#include "menus/MenuScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "profile/ProfileSetup.h"

namespace {

// Each benchmark holds one MenuRun, which sets up an engine and its profile on a new temporary
// data folder and silences the log. Both then load the menu scene, one inside the timed loop and
// one before it.
struct MenuRun {
    std::filesystem::path dir;
    std::unique_ptr<mr::Engine> engine;
    MenuRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-menubench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        mr::setLogSink([](mr::LogLevel, const std::string&) {});
        engine = std::make_unique<mr::Engine>();
        mr::setupProfile(*engine, dir.string());
        mr::installSceneRoad(*engine);
        mr::registerMenuScenes(*engine);
    }
    ~MenuRun() {
        // The engine goes first, so nothing in it can still use the folder when that is deleted.
        engine.reset();
        mr::setLogSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_BuildMainMenu(benchmark::State& state) {
    MenuRun run;
    for (auto _ : state) {
        run.engine->scenes().loadScene(mr::kMenuScene);
        // Timed with the load, so the scene's first frame counts as part of building it.
        run.engine->tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_BuildMainMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    MenuRun run;
    run.engine->scenes().loadScene(mr::kMenuScene);
    // Runs before the timed loop, which keeps the load out of the per-frame figure.
    run.engine->advance(1.0f);
    for (auto _ : state) run.engine->tick(1.0f / 60.0f);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
