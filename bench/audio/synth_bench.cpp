// Start-up cost of the synthesised clip library (all clips: budget 50 ms; and each one alone), and
// the audio system's share of a frame with many sources sounding.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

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
BENCHMARK(BM_SynthClip)
    ->DenseRange(0, static_cast<int>(mr::synth::clipNames().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// Sources with a looping clip and a stream of one-shots, on the dummy device (mixer calls included).
void BM_FrameWithSounds(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mr::setLogLevel(mr::LogLevel::Error);  // 200 sources overflow the channels on purpose
    mr::Engine engine;
    mr::Audio& audio = mr::Audio::of(engine);
    const auto loop = audio.clip("engineLow");
    const auto click = audio.clip("click0");
    std::vector<mr::AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = engine.createObject("Source").addComponent<mr::AudioSource>();
        s.clip = loop;
        s.loop = true;
        s.play();
        sources.push_back(&s);
    }
    size_t next = 0;
    for (auto _ : state) {
        sources[next++ % sources.size()]->playOneShot(click);
        engine.tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithSounds)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
