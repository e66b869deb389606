// Memory of a windowed game stepped in bulk through the automation driver, as a script steps it:
// 10,000 frames from launch through the loading screen and the main menu, and 10,000 frames of a
// race from its start (through the finish and the results). The resident memory is read every 1,000
// frames; a flat series is the aim, since each frame the driver queues and never frees shows as
// growth here. The series are printed after the benchmark table. Beside them, the peak of a
// --frames recording, which draws and shows every frame as fast as it can.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/support/GameProcess.h"

namespace {

using namespace mr::bench;

constexpr int kFrames = 10'000;
constexpr int kEvery = 1'000;
constexpr int kRecorded = 900;

double& recordedPeak() {
    static double peak = 0.0;
    return peak;
}

std::map<std::string, std::vector<double>>& series() {
    static std::map<std::string, std::vector<double>> all;
    return all;
}

// Steps kFrames frames in chunks, reading the resident memory before the first and after each chunk.
void stepAndSample(benchmark::State& state, Child& game, const std::string& name) {
    std::vector<double>& rss = series()[name];
    game.ask(R"({"cmd":"scene"})");  // the game is up and answering
    rss.push_back(residentMiB(game.pid()));
    const std::string step = R"({"cmd":"step","frames":)" + std::to_string(kEvery) + "}";
    for (int done = 0; done < kFrames; done += kEvery) {
        if (!ok(game.ask(step))) {
            state.SkipWithError("the game stopped answering while stepping");
            return;
        }
        rss.push_back(residentMiB(game.pid()));
    }
    state.counters["rss_first_MiB"] = rss.front();
    state.counters["rss_last_MiB"] = rss.back();
    // From the first sample after a full chunk: the first chunk includes the loading and warm-up.
    state.counters["growth_MiB"] = rss.back() - rss[1];
}

void BM_SteppedMenuFrames(benchmark::State& state) {
    const std::string& dir = returningDir(MR_GAME_EXE);
    for (auto _ : state) {
        Child game({MR_GAME_EXE, "--automation", "--data-dir", dir}, true);
        stepAndSample(state, game, "menu");
        game.ask(R"({"cmd":"quit"})");
        state.SetIterationTime(game.wait().seconds);
    }
}
BENCHMARK(BM_SteppedMenuFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SteppedRaceFrames(benchmark::State& state) {
    const std::string& dir = returningDir(MR_GAME_EXE);
    for (auto _ : state) {
        Child game({MR_GAME_EXE, "--automation", "--data-dir", dir}, true);
        if (!raceFromMenu(game))
            state.SkipWithError("the race never loaded");
        else
            stepAndSample(state, game, "race");
        game.ask(R"({"cmd":"quit"})");
        state.SetIterationTime(game.wait().seconds);
    }
}
BENCHMARK(BM_SteppedRaceFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A recording draws every frame; the driver queueing them all showed as hundreds of MiB.
void BM_RecordedFramesPeak(benchmark::State& state) {
    const std::string& dir = returningDir(MR_GAME_EXE);
    for (auto _ : state) {
        Exit e = Child({MR_GAME_EXE, "--frames", std::to_string(kRecorded), "--data-dir", dir}, false).wait();
        if (e.status != 0) state.SkipWithError("the --frames run failed");
        state.SetIterationTime(e.seconds);
        state.counters["peak_MiB"] = e.peakMiB;
        recordedPeak() = e.peakMiB;
    }
}
BENCHMARK(BM_RecordedFramesPeak)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Every run draws offscreen, so the figures do not depend on a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nresident memory (MiB) of a windowed run stepped in bulk, every %d frames\n", kEvery);
    for (const auto& [name, rss] : series()) {
        std::printf("  %-5s", name.c_str());
        for (double r : rss) std::printf(" %.0f", r);
        if (rss.size() > 1)
            std::printf("   (frames %d to %d: %+.0f MiB; target flat)", kEvery, kFrames, rss.back() - rss[1]);
        std::printf("\n");
    }
    std::printf("peak resident memory of a %d-frame --frames recording: %.0f MiB\n", kRecorded,
                recordedPeak());
    return 0;
}
