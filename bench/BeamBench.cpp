// The busy moment of BM_BusyFrame with the beam weapons: the laser ship (4) burning up the
// screen through small craft, the lightning wings (2) at level 10 striking the weakest enemy and
// arcing to its neighbours, and laser towers and a fence carrier among the 60 enemies. One
// iteration is one frame of update and physics.
//
// Beams keep their ray-cast hits and chain lists in buffers of their own and time their phases
// without routines, so after the warm-up a frame must make no heap allocation (allocs_per_frame).
#include "BusyField.h"
#include "combat/EnemyLaser.h"
#include "combat/LaserShooting.h"
#include "combat/LightningShooting.h"
#include "combat/MainPart.h"
#include "engine/LineRenderer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace busyfield;

// The roster of BM_BusyFrame with laser towers and a fence carrier mixed in.
Loadout BeamLoadout() {
    Loadout l;
    l.Ship = 4;     // the laser
    l.TinyShip = 2; // the lightning
    l.Roster.assign(std::begin(ROSTER), std::end(ROSTER));
    l.Roster.insert(l.Roster.begin() + 2, "Prefabs/Enemies/Tower/LaserTower");
    l.Roster.insert(l.Roster.begin() + 9, "Prefabs/Enemies/Medium/Pylon");
    l.Roster.insert(l.Roster.begin() + 14, "Prefabs/Enemies/Tower/LaserTower");
    return l;
}

template <class T> std::vector<T*> All(const BusyMatch& busy) {
    std::vector<T*> out;
    busy.world.ForEachLiveRoot(
        [&](engine::Transform* root) { root->GetGameObject()->GetComponentsInChildren(out); });
    return out;
}

void BM_BeamFrame(benchmark::State& state) {
    BusyMatch busy(BeamLoadout());
    for (const std::string& m : busy.missing)
        state.SetLabel("missing " + m);
    // The wings' arc comes at level 10.
    if (busy.player)
        for (MainPart* wing : {busy.player->TinyL.Get(), busy.player->TinyR.Get()})
            if (wing) wing->PartLevel = LightningShooting::CHAIN_WING_LEVEL;
    const int warmUp = WarmUp(busy);

    const std::vector<LaserShooting*> lasers = All<LaserShooting>(busy);
    const std::vector<LightningShooting*> bolts = All<LightningShooting>(busy);
    std::vector<EnemyLaser*> enemyLasers;
    busy.world.ForEachLiveRoot(
        [&](engine::Transform* root) { root->GetGameObject()->GetComponentsInChildren(enemyLasers, true); });

    long long frames = 0, boltFrames = 0, burningFrames = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        busy.world.Step(DT);
        ++frames;
        for (LightningShooting* b : bolts)
            if (b->LineRenderer && b->LineRenderer->PositionCount() == 2) ++boltFrames;
        for (EnemyLaser* l : enemyLasers)
            if (l->IsFiring()) ++burningFrames;
    }
    const long long allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["lasers"] = static_cast<double>(lasers.size());
    state.counters["enemy_lasers"] = static_cast<double>(enemyLasers.size());
    // Shares of the timed frames with a bolt drawn (per lightning gun) and a laser burning (per enemy laser).
    state.counters["bolt_share"] =
        frames && !bolts.empty() ? static_cast<double>(boltFrames) / frames / bolts.size() : 0.0;
    state.counters["burning_share"] = frames && !enemyLasers.empty()
                                          ? static_cast<double>(burningFrames) / frames / enemyLasers.size()
                                          : 0.0;
    state.counters["enemies"] = static_cast<double>(busy.match->ListEnemy.size());
    state.counters["warm_up_s"] = warmUp * DT;
}
BENCHMARK(BM_BeamFrame)->Unit(benchmark::kMicrosecond);

} // namespace
