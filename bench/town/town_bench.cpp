// The island town's costs: building the scene "Meta", and one headless frame with every building
// finished, every customer walking, every stack full (64 pieces each) and the player holding the
// joystick on a pad that is being paid. Target: under 0.3 ms a frame.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "profile/ProfileSetup.h"
#include "town/BuildingWorker.h"
#include "town/LevelManager.h"
#include "town/Player.h"
#include "town/TownLayout.h"
#include "town/TownScene.h"

namespace {

struct TownRun {
    std::filesystem::path dir;
    std::unique_ptr<mr::Engine> engine;
    explicit TownRun(bool everythingBuilt) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-townbench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        mr::setLogSink([](mr::LogLevel, const std::string&) {});
        engine = std::make_unique<mr::Engine>();
        mr::setupProfile(*engine, dir.string());
        mr::registerTownScenes(*engine);
        mr::PrefsStore& prefs = *engine->system<mr::PrefsStore>();
        prefs.setInt("IsGameOpenFirstTime", 1);
        prefs.setInt("ProtoTypeGold", 1000000);
        if (everythingBuilt)
            for (const auto& pad : mr::townlayout::kPads) {
                // All but the first pad finished; the first one is paid into during the frames.
                if (pad.index != 0)
                    prefs.setInt("BuidingAmountSpent" + std::to_string(pad.index),
                                 static_cast<int>(pad.price));
                prefs.setInt("CashBuildingHolds" + std::to_string(pad.index), 500);
            }
    }
    ~TownRun() {
        engine.reset();
        mr::setLogSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_BuildTown(benchmark::State& state) {
    TownRun run(true);
    for (auto _ : state) {
        run.engine->scenes().loadScene(mr::kTownScene);
        run.engine->tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_BuildTown)->Unit(benchmark::kMillisecond);

void BM_TownFrameEverythingActive(benchmark::State& state) {
    TownRun run(true);
    run.engine->scenes().loadScene(mr::kTownScene);
    run.engine->advance(2.0f);
    // The player stands on the first pad, paying, while the joystick is held.
    mr::Player& player = *mr::Player::Instance;
    const glm::vec3 padAt = mr::townlayout::kIslandCentre[0] +
                            glm::vec3(mr::townlayout::kPads[0].at.x, 0, mr::townlayout::kPads[0].at.y);
    player._ridigbody->setPosition(padAt);
    run.engine->input().pointerDown(0, {270, 300});
    run.engine->advance(1.5f);
    run.engine->input().pointerMove(0, {271, 300});
    int frames = 0;
    for (auto _ : state) {
        run.engine->tick(1.0f / 60.0f);
        ++frames;
    }
    int customers = 0, pieces = 0;
    for (auto* w : run.engine->findObjectsOfType<mr::BuildingWorker>()) {
        customers += static_cast<int>(w->People.size());
        pieces += w->piecesShown();
    }
    state.counters["customers"] = customers;
    state.counters["cashPieces"] = pieces;
}
BENCHMARK(BM_TownFrameEverythingActive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
