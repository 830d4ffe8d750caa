// A busy moment of a match, headless and without drawing: 60 enemies of the roster firing, some
// 800 projectiles in the air (theirs and the fighter's), coins and items lying about, and the
// fighter at full power with its wing ships. One iteration is one frame of update and physics.
//
// BM_BusyFrameCrowded/N: the same field with every enemy gun firing N times as often, so the
// enemy shots in the air grow about N-fold: the frame should grow no faster than the shots.
// (BM_DrawnFrame and BM_BlendFloor, the drawn frame, are in DrawBench.cpp.)
//
// The steady state must not touch the heap: bullets, and the effects they leave, come from the
// pool. The counter allocs_per_frame counts calls of the global operator new during the timed
// frames, after a warm-up long enough for the pools to have grown to what the scene needs.
#include "BusyField.h"
#include "combat/MainPart.h"

#include <benchmark/benchmark.h>

namespace {

using namespace busyfield;

// Every enemy gun fires `times` as often (its volley interval and the interval's floor
// divided): the crowded variants of the same field.
void FireFaster(BusyMatch& busy, float times) {
    if (times == 1.0f) return;
    busy.world.Step(DT); // the guns are set up on their first frame
    std::vector<MainPart*> parts;
    for (auto& ref : busy.match->ListEnemy) {
        Character* e = ref.Get();
        if (!e) continue;
        parts.clear();
        e->gameObject().GetComponentsInChildren(parts, true);
        for (MainPart* part : parts) {
            part->PartInfo.AttackSpeed /= times;
            part->PartInfo.IncreaseAttackSpeed /= times;
            part->PartInfo.MaxAttackSpeed /= times;
        }
    }
}

size_t Contacts() {
    return engine::Physics2D::Current() ? engine::Physics2D::Current()->ContactCount() : 0;
}

void RunBusyFrames(benchmark::State& state, float fireTimes) {
    BusyMatch busy;
    for (const std::string& m : busy.missing)
        state.SetLabel("missing " + m);
    FireFaster(busy, fireTimes);
    const int warmUp = WarmUp(busy);
    const int projectiles = busy.LiveProjectiles();
    const size_t contactsBefore = Contacts();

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
    state.counters["contacts"] = static_cast<double>(contactsBefore + Contacts()) / 2.0;
    state.counters["enemies"] = static_cast<double>(busy.match->ListEnemy.size());
    state.counters["items"] = static_cast<double>(busy.match->ListItem.size());
    state.counters["warm_up_s"] = warmUp * DT;
}

void BM_BusyFrame(benchmark::State& state) {
    RunBusyFrames(state, 1.0f);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameCrowded(benchmark::State& state) {
    RunBusyFrames(state, static_cast<float>(state.range(0)));
}
BENCHMARK(BM_BusyFrameCrowded)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
