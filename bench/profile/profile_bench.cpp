// What a frame pays for the profile: property reads and writes through the store, an analytics
// event written to the log, thousands grouping for a label.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"

using namespace mr;

namespace {
// Each benchmark below makes its own Run before its timed loop, so set-up stays out of the figures
// and no stored value carries over from one benchmark to the next.
struct Run {
    std::filesystem::path dir;
    Engine engine;
    Controller* controller = nullptr;
    Run() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-profile-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        dir = mkdtemp(pattern.data());
        setLogLevel(LogLevel::Error);
        // The store is opened before Services and the Controller are made, so both start with it
        // ready.
        engine.addSystem<PrefsStore>().open(dir.string());
        engine.addSystem<Services>(engine, ServiceSettings{}, dir);
        controller = &engine.createObject("Controller").addComponent<Controller>();
        controller->servicesInitialized = true;
    }
    ~Run() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
}  // namespace

static void BM_ReadCash(benchmark::State& state) {
    Run run;
    for (auto _ : state) benchmark::DoNotOptimize(run.controller->Cash());
}
BENCHMARK(BM_ReadCash);

static void BM_WriteCash(benchmark::State& state) {
    Run run;
    int i = 0;
    // The value changes on each pass (1, 2, 3...), so no set repeats the one before.
    for (auto _ : state) run.controller->setCash(++i);
}
BENCHMARK(BM_WriteCash);

static void BM_GainExperienceWithRankUp(benchmark::State& state) {
    Run run;
    // Each pass times a read plus a write, and the total climbs by 500 per pass.
    for (auto _ : state) run.controller->setXps(run.controller->Xps() + 500);
}
BENCHMARK(BM_GainExperienceWithRankUp);

static void BM_DesignEvent(benchmark::State& state) {
    Run run;
    for (auto _ : state) run.controller->DesignEvent("LevelEnd");
}
BENCHMARK(BM_DesignEvent);

static void BM_GetArrangeAmount(benchmark::State& state) {
    // Ten digits need three group breaks (1 234 567 890); built outside the loop, the string's
    // construction is not timed.
    const std::string amount = "1234567890";
    for (auto _ : state) benchmark::DoNotOptimize(Controller::GetArrangeAmount(amount));
}
BENCHMARK(BM_GetArrangeAmount);
BENCHMARK_MAIN();
