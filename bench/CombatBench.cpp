// A busy moment of a match, headless and without drawing: 60 enemies of the roster firing, some
// 800 projectiles in the air (theirs and the fighter's), coins and items lying about, and the
// fighter at full power with its wing ships. One iteration is one frame of update and physics.
//
// The steady state must not touch the heap: bullets, and the effects they leave, come from the
// pool. The counter allocs_per_frame counts calls of the global operator new during the timed
// frames, after a warm-up long enough for the pools to have grown to what the scene needs.
#include "BusyField.h"

#include <benchmark/benchmark.h>

namespace {

using namespace busyfield;

void BM_BusyFrame(benchmark::State& state) {
    BusyMatch busy;
    for (const std::string& m : busy.missing)
        state.SetLabel("missing " + m);
    const int warmUp = WarmUp(busy);
    const int projectiles = busy.LiveProjectiles();

    long long frames = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        busy.world.Step(DT);
        ++frames;
    }
    const long long allocations = bench::Allocations() - before;
    const int projectilesAfter = busy.LiveProjectiles();
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["live_projectiles"] = (projectiles + projectilesAfter) / 2.0;
    state.counters["enemies"] = static_cast<double>(busy.match->ListEnemy.size());
    state.counters["items"] = static_cast<double>(busy.match->ListItem.size());
    state.counters["warm_up_s"] = warmUp * DT;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
