// The first race load of a process (scene and level, headless, nothing made yet), one frame of a
// running race (four racers probing and moving on a full track), and the cost of building the
// race scene again once the process has made its sounds and pictures.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/RaceScene.h"
#include "race/track/RaceContent.h"

namespace {

// Registered first, so it runs before anything in the process has made a clip or a picture.
void BM_FirstRaceLoad(benchmark::State& state) {
    mr::setLogLevel(mr::LogLevel::Error);
    for (auto _ : state) {
        auto engine = std::make_unique<mr::Engine>();
        mr::Audio::startInBackground(*engine);  // as the game's start-up does
        mr::registerRaceContent(*engine);
        engine->scenes().loadScene("Race");
        engine->tick(1.0f / 60.0f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRaceLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

void startRace(mr::Engine& engine) {
    mr::setLogLevel(mr::LogLevel::Error);
    mr::registerRaceScenes(engine);
    engine.scenes().loadScene("Race");
    engine.tick(1.0f / 60.0f);
    mr::GameController::Instance(engine).OnTapToPlay();
    engine.advance(1.0f);
}

// Frames of the first ten seconds of a race (reloaded so the racers are always running).
void BM_RaceFrame(benchmark::State& state) {
    mr::Engine engine;
    startRace(engine);
    int frames = 0;
    for (auto _ : state) {
        engine.tick(1.0f / 60.0f);
        if (++frames == 600) {
            state.PauseTiming();
            startRace(engine);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildRaceScene(benchmark::State& state) {
    mr::setLogLevel(mr::LogLevel::Error);
    mr::Engine engine;
    mr::registerRaceScenes(engine);
    for (auto _ : state) {
        engine.scenes().loadScene("Race");
        engine.tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_BuildRaceScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
