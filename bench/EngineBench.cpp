// Frame costs of the engine core.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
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

} // namespace

BENCHMARK_MAIN();
