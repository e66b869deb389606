// Loading the race scene with its level definitions and activating one level (its four lanes are
// built then), for a plain level and the longest one; and reading every level file.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "race/RaceServices.h"
#include "race/track/LevelLoader.h"
#include "race/track/RaceContent.h"

using namespace mr;

namespace {

// Loads "Race" for the stored position (mode, level) and runs its first frame, which activates
// the level and builds its lanes.
void loadRace(benchmark::State& state, int mode, int level) {
    setLogLevel(LogLevel::Error);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        RaceServices::of(*engine).standalone.selectedMode = mode;
        RaceServices::of(*engine).standalone.selectedLevel = level;
        registerRaceContent(*engine);
        state.ResumeTiming();
        engine->scenes().loadScene("Race");
        engine->tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(activeLevelTrack(*engine));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_LoadRaceAndActivateFirstLevel(benchmark::State& state) {
    loadRace(state, 0, 0);
}
void BM_LoadRaceAndActivateLongestLevel(benchmark::State& state) {
    // The level with the most segments in either mode.
    LevelSet set = loadLevelSet(Resources());
    int bestMode = 0, bestLevel = 0;
    size_t most = 0;
    for (size_t m = 0; m < set.modes.size(); ++m)
        for (size_t l = 0; l < set.modes[m].Levels.size(); ++l)
            if (set.modes[m].Levels[l].track.size() > most) {
                most = set.modes[m].Levels[l].track.size();
                bestMode = static_cast<int>(m);
                bestLevel = static_cast<int>(l);
            }
    state.SetLabel("mode " + std::to_string(bestMode) + " level " + std::to_string(bestLevel + 1) + ", " +
                   std::to_string(most) + " segments");
    loadRace(state, bestMode, bestLevel);
}

void BM_ReadEveryLevelFile(benchmark::State& state) {
    setLogLevel(LogLevel::Error);
    Resources resources;
    for (auto _ : state) benchmark::DoNotOptimize(loadLevelSet(resources));
}

}  // namespace

BENCHMARK(BM_LoadRaceAndActivateFirstLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRaceAndActivateLongestLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryLevelFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
