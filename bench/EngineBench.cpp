// Frame costs of the engine core.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/Tweens.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

namespace {

class Sleeper : public engine::Component {
    SKYVANE_COMPONENT(Sleeper)
public:
    engine::Routine Sleep() {
        for (;;)
            co_await engine::WaitForSeconds{1.0e6f};
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::World world;
    world.NewScene("Bench");
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_SleepingRoutines(benchmark::State& state) {
    engine::World world;
    world.NewScene("Bench");
    auto* owner = engine::GameObject::Create("Sleepers")->AddComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i)
        owner->StartCoroutine(owner->Sleep());
    // Disabled, so the only difference from the empty frame is the sleeping routines
    // (a disabled component keeps its routines).
    owner->SetEnabled(false);
    world.Step(1.0f / 60.0f);
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(world.Routines().RunningCount());
}
BENCHMARK(BM_SleepingRoutines);

// N tweens moving N objects back and forth forever; one frame per iteration.
void BM_RunningTweens(benchmark::State& state) {
    engine::World world;
    world.NewScene("Bench");
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& t = engine::GameObject::Create("Mover")->transform();
        engine::Tweens::LocalMove(t, {1.0f, 2.0f, 0.0f}, 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(world.Tweens().RunningCount());
}
BENCHMARK(BM_RunningTweens)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
