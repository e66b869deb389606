// The CPU time of a whole --autoplay-all run (every level of every mode and every bonus level,
// loads included) per simulated race second: every 1/60 s frame a race steps counts, the
// computer racers' run after the player's finish and the start signal's wait included.

#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/core/Log.h"
#include "race/autoplay/AutoplayRun.h"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_AutoplayAll(benchmark::State& state) {
    mr::setLogLevel(mr::LogLevel::Error);
    std::vector<std::string> errors;
    const std::vector<mr::AutoplayJob> jobs = mr::autoplayJobs(errors);
    const mr::AutoplaySettings settings{.seed = static_cast<uint64_t>(state.range(0))};
    double cpu = 0.0, simulated = 0.0, player = 0.0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        for (const mr::AutoplayJob& job : jobs) {
            const mr::AutoplayResult r = mr::autoplayLevel(settings, job.modeIndex, job.level, job.bonus);
            simulated += r.frames / 60.0;
            player += r.time;
        }
        cpu += processCpuSeconds() - start;
    }
    if (!errors.empty()) state.SkipWithError("a level file failed to load");
    state.counters["levels"] = static_cast<double>(jobs.size());
    state.counters["simulated_s"] = simulated;
    state.counters["player_s"] = player;
    state.counters["process_cpu_s"] = cpu;
    // The figure: milliseconds of process CPU per simulated race second.
    state.counters["cpu_ms_per_race_s"] = simulated > 0.0 ? 1000.0 * cpu / simulated : 0.0;
}
BENCHMARK(BM_AutoplayAll)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
