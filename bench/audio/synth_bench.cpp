// Start-up cost of the synthesised clip library: all clips (budget 50 ms) and each one alone.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/Synth.h"

namespace {

void BM_SynthAllClips(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view name : mr::synth::clipNames()) benchmark::DoNotOptimize(mr::synth::make(name));
}
BENCHMARK(BM_SynthAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthClip(benchmark::State& state) {
    const std::string_view name = mr::synth::clipNames()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(name));
    for (auto _ : state) benchmark::DoNotOptimize(mr::synth::make(name));
}
BENCHMARK(BM_SynthClip)->DenseRange(0, static_cast<int>(mr::synth::clipNames().size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
