// One frame of the engine loop under load: 2,000 updating components (budget 0.2 ms), 10,000
// running tweens (1 ms) and 1,000 live routines (0.3 ms). Each iteration is one engine.tick of
// 1/60 s, so the figures include the loop's fixed cost as well.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/schedule/Routine.h"
#include "platform/schedule/Scheduler.h"
#include "platform/tween/TweenSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A little per-frame work, the size of a typical gameplay script's.
class Bobber : public mr::Component {
public:
    void update() override {
        phase_ += 2.0f * engine().time().deltaTime();
        height_ = 0.25f * std::sin(phase_);
    }
    float height_ = 0.0f;

private:
    float phase_ = 0.0f;
};

// The same, written into the transform as a game would.
class TransformBobber : public mr::Component {
public:
    void update() override {
        phase_ += 2.0f * engine().time().deltaTime();
        glm::vec3 p = transform().localPosition();
        p.y = 0.25f * std::sin(phase_);
        transform().setLocalPosition(p);
    }

private:
    float phase_ = 0.0f;
};

template <class T>
void frameWithUpdaters(benchmark::State& state) {
    mr::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.createObject("Bobber").addComponent<T>();
    engine.tick(kFrame);  // starts
    for (auto _ : state) engine.tick(kFrame);
    state.counters["objects"] = count;
}

void BM_FrameUpdate(benchmark::State& state) {
    frameWithUpdaters<Bobber>(state);
}
BENCHMARK(BM_FrameUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateTransform(benchmark::State& state) {
    frameWithUpdaters<TransformBobber>(state);
}
BENCHMARK(BM_FrameUpdateTransform)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameEmpty(benchmark::State& state) {
    mr::Engine engine;
    for (auto _ : state) engine.tick(kFrame);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

// Value tweens that never end (yoyo for ever), writing into plain floats.
void BM_FrameTweens(benchmark::State& state) {
    mr::Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        mr::tween::value(engine, 0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 100),
                         [v](float x) { *v = x; })
            .setEase(mr::Ease::InOutSine)
            .setLoops(-1, mr::LoopType::Yoyo);
    }
    engine.tick(kFrame);
    for (auto _ : state) engine.tick(kFrame);
    state.counters["tweens"] = static_cast<double>(engine.tweens().activeCount());
}
BENCHMARK(BM_FrameTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moves of scene objects, each bounded by its target's life.
void BM_FrameMoveTweens(benchmark::State& state) {
    mr::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        mr::GameObject& o = engine.createObject("Mover");
        mr::tween::move(o, {0.0f, 1.0f, 0.0f}, 0.5f).setLoops(-1, mr::LoopType::Yoyo);
    }
    engine.tick(kFrame);
    for (auto _ : state) engine.tick(kFrame);
}
BENCHMARK(BM_FrameMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Routines that wake every frame, or every few frames on short scaled waits.
class Looper : public mr::Component {
public:
    explicit Looper(double waitSeconds) : wait_(waitSeconds) {}
    void start() override { startRoutine(wait_ > 0.0 ? waiting() : everyFrame()); }
    int passes = 0;

private:
    mr::Routine everyFrame() {
        for (;;) {
            ++passes;
            co_await mr::nextFrame();
        }
    }
    mr::Routine waiting() {
        for (;;) {
            ++passes;
            co_await mr::wait(wait_);
        }
    }
    double wait_;
};

void routines(benchmark::State& state, double waitSeconds) {
    mr::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.createObject("Looper").addComponent<Looper>(waitSeconds);
    engine.tick(kFrame);
    for (auto _ : state) engine.tick(kFrame);
    state.counters["routines"] = static_cast<double>(engine.scheduler().routineCount());
}

void BM_FrameRoutinesNextFrame(benchmark::State& state) {
    routines(state, 0.0);
}
BENCHMARK(BM_FrameRoutinesNextFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameRoutinesShortWaits(benchmark::State& state) {
    routines(state, 0.05);
}
BENCHMARK(BM_FrameRoutinesShortWaits)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
