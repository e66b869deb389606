// Launch figures of the game beside the bare GL window program, each from a process of its own on
// the offscreen video driver:
//   - first frame: launch to exit of a --frames 1 run on a fresh data folder (the bare program:
//     launch to exit after its one frame), and their ratio;
//   - usable menu: a returning player (consent given) from launch until the menu's play control
//     takes a tap, counting each stepped frame as the 1/60 s it lasts on screen;
//   - peak RSS of those runs, of a windowed race and of a headless autopilot race.
// The medians are printed after the benchmark table. The machine's load changes every figure: run
// it a few times and read the medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace mr::bench;

const std::string& returningDir() {
    return mr::bench::returningDir(MR_GAME_EXE);
}

std::map<std::string, std::vector<double>>& samples() {
    static std::map<std::string, std::vector<double>> all;
    return all;
}

void record(benchmark::State& state, const std::string& name, double value) {
    samples()[name].push_back(value);
    state.counters[name] = value;
}

void BM_FirstFrameBareWindow(benchmark::State& state) {
    for (auto _ : state) {
        Exit e = Child({MR_BARE_WINDOW_EXE}, false).wait();
        if (e.status != 0) state.SkipWithError("the bare window program failed");
        state.SetIterationTime(e.seconds);
        record(state, "bare_first_frame_s", e.seconds);
        record(state, "bare_peak_MiB", e.peakMiB);
    }
}
BENCHMARK(BM_FirstFrameBareWindow)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstFrameGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = freshDir();
        state.ResumeTiming();
        Exit e = Child({MR_GAME_EXE, "--frames", "1", "--data-dir", dir}, false).wait();
        if (e.status != 0) state.SkipWithError("the game's --frames 1 run failed");
        state.SetIterationTime(e.seconds);
        record(state, "game_first_frame_s", e.seconds);
        record(state, "game_first_frame_peak_MiB", e.peakMiB);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}
BENCHMARK(BM_FirstFrameGame)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UsableMenuReturningPlayer(benchmark::State& state) {
    const std::string& dir = returningDir();
    for (auto _ : state) {
        Child game({MR_GAME_EXE, "--automation", "--data-dir", dir}, true);
        const std::string tap = R"({"cmd":"tap","path":"OnPlayButton"})";
        std::string answer = game.ask(tap);
        const double ready = game.elapsed();
        int frames = 0;
        // A step and a tap go together, so the window paces one frame per try, as it would in play.
        while (!ok(answer) && !answer.empty() && frames < 60 * 30) {
            answer = game.ask(R"({"cmd":"step","frames":1})", tap);
            ++frames;
        }
        const double stepped = game.elapsed() - ready;
        game.ask(R"({"cmd":"quit"})");
        game.wait();
        if (!ok(answer)) state.SkipWithError("the menu's play control never took a tap");
        // On screen each stepped frame lasts at least 1/60 s.
        const double usable = ready + std::max(frames / 60.0, stepped);
        state.SetIterationTime(usable);
        record(state, "usable_menu_s", usable);
        record(state, "usable_menu_frames", frames);
    }
}
BENCHMARK(BM_UsableMenuReturningPlayer)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Menu, garage, and 20 s of the race in a window: the peak memory of a windowed race.
void BM_WindowedRacePeak(benchmark::State& state) {
    const std::string& dir = returningDir();
    for (auto _ : state) {
        Child game({MR_GAME_EXE, "--automation", "--data-dir", dir}, true);
        raceFromMenu(game);
        game.ask(R"({"cmd":"step","seconds":20})");
        game.ask(R"({"cmd":"quit"})");
        Exit e = game.wait();
        state.SetIterationTime(e.seconds);
        record(state, "windowed_race_peak_MiB", e.peakMiB);
    }
}
BENCHMARK(BM_WindowedRacePeak)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessRacePeak(benchmark::State& state) {
    const std::string& dir = returningDir();
    for (auto _ : state) {
        Exit e = Child({MR_GAME_EXE, "--headless", "--autoplay", "--data-dir", dir}, false).wait();
        state.SetIterationTime(e.seconds);
        record(state, "headless_race_peak_MiB", e.peakMiB);
    }
}
BENCHMARK(BM_HeadlessRacePeak)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    // Every run draws offscreen, so the figures do not depend on a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto m = [](const char* name) { return median(samples()[name]); };
    const double bare = m("bare_first_frame_s"), game = m("game_first_frame_s");
    std::printf("\nmedians\n");
    std::printf("  first frame: game %.3f s, bare GL window %.3f s, ratio %.2f (target <= 1.5)\n", game, bare,
                bare > 0.0 ? game / bare : 0.0);
    std::printf("  usable menu, returning player: %.3f s, %.0f frames stepped (target <= 1.0 s)\n",
                m("usable_menu_s"), m("usable_menu_frames"));
    std::printf(
        "  peak RSS: first frame game %.0f MiB, bare %.0f MiB; windowed race %.0f MiB (target <= 200); "
        "headless race %.0f MiB (target <= 32)\n",
        m("game_first_frame_peak_MiB"), m("bare_peak_MiB"), m("windowed_race_peak_MiB"),
        m("headless_race_peak_MiB"));
    return 0;
}
