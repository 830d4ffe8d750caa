// A busy moment of a match, headless and without drawing: 60 enemies of the roster firing, some
// 800 projectiles in the air (theirs and the fighter's), coins and items lying about, and the
// fighter at full power with its wing ships. One iteration is one frame of update and physics.
//
// The steady state must not touch the heap: bullets, and the effects they leave, come from the
// pool. The counter allocs_per_frame counts calls of the global operator new during the timed
// frames, after a warm-up long enough for the pools to have grown to what the scene needs.
#include "combat/Enemy.h"
#include "combat/ItemObject.h"
#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "combat/PrefabController.h"
#include "combat/TuNDPool.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "match/PlayController.h"
#include "tests/support/FreshGame.h"
#include "tests/support/PlayField.h"

#include "AllocationCount.h"

#if __has_include("combat/Bullet.h")
#include "combat/Bullet.h"
#define BENCH_HAS_BULLET 1
#endif

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// ---- heap counting: every allocation of the process goes through here. The replacements pair
// malloc with free, which the compiler cannot see through once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
std::atomic<long long> g_allocations{0}; // shared with the other benchmarks (AllocationCount.h)

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr int ENEMIES = 60;
constexpr int ENEMY_LEVEL = 20; // a hard-mode stage in the first half of the campaign
// Spare objects parked in every pool after the warm-up, as a stage would preload them: the
// pools have grown to the scene's usual peak by then, and a rare burst above it would otherwise
// still make an object now and then.
constexpr int SPARE_PER_POOL = 100;
constexpr int WARM_UP_FRAMES = 1800; // 30 s: every gun has fired many volleys
constexpr int WARM_UP_WINDOW = 600;  // 10 s
constexpr int MAX_WARM_UP_WINDOWS = 30;

// A late-stage mix: a third small craft, two thirds medium ships, towers and spheres (listed twice
// so they come twice as often).
const char* const ROSTER[] = {
    "Prefabs/Enemies/Small/Dart",    "Prefabs/Enemies/Plane/Raven",       "Prefabs/Enemies/Medium/Hammer",
    "Prefabs/Enemies/Small/Wasp",    "Prefabs/Enemies/Plane/Manta",       "Prefabs/Enemies/Medium/Crab",
    "Prefabs/Enemies/Small/Saucer",  "Prefabs/Enemies/Medium/Sphere",     "Prefabs/Enemies/Tower/Tower",
    "Prefabs/Enemies/Small/Beetle",  "Prefabs/Enemies/Tower/DoubleTower", "Prefabs/Enemies/Medium/Hive",
    "Prefabs/Enemies/Small/Spore",   "Prefabs/Enemies/Plane/Raven",       "Prefabs/Enemies/Plane/Manta",
    "Prefabs/Enemies/Medium/Sphere", "Prefabs/Enemies/Tower/DoubleTower", "Prefabs/Enemies/Medium/Hammer",
};

struct BusyMatch {
    testsupport::FreshGame fresh;
    engine::World world;
    PlayController* match = nullptr;
    Player* player = nullptr;
    std::vector<std::string> missing;

    BusyMatch() {
        engine::Log::SetMinLevel(engine::LogLevel::Warning);
        testsupport::PlayField field(world, "Play", 2024);
        field.AddMainCamera();
        match = field.AddMatch(true);

        if (const engine::GameObject* registry = engine::Content::LoadPrefab("Prefabs/Play/PrefabController"))
            engine::Instantiate(registry);
        else
            missing.emplace_back("Prefabs/Play/PrefabController");

        player = field.LoadPlayerGroup();
        if (!player) missing.emplace_back("Prefabs/Ships/PlayerGroup");
        world.Step(DT);
        if (player) {
            player->ChangeShip(1); // the fan ship: the most shots in the air
            player->ChangeTinyShip(3);
            player->ChangePowercore(1);
            player->AppearDrone(1); // and a drone firing beside it
            if (MainFighter* f = player->MainFighter.Get()) {
                f->transform().SetPosition({0, -4.5f, 0});
                f->SetCurrentBooster(f->MaxBooster); // full power
                f->IsImmortal = true;                // the moment lasts: nobody dies
            }
        }

        std::vector<const engine::GameObject*> roster;
        for (const char* path : ROSTER) {
            if (const engine::GameObject* t = engine::Content::LoadPrefab(path))
                roster.push_back(t);
            else
                missing.push_back(path);
        }
        for (int i = 0; i < ENEMIES && !roster.empty(); ++i) {
            const engine::GameObject* t = roster[static_cast<size_t>(i) % roster.size()];
            float x = -3.0f + 6.0f * static_cast<float>(i % 10) / 9.0f;
            float y = 0.5f + 0.9f * static_cast<float>(i / 10);
            engine::GameObject* g = engine::Instantiate(t, {x, y, 0}, glm::quat(1, 0, 0, 0));
            if (auto* e = g->GetComponent<Enemy>()) {
                e->SetLevel(ENEMY_LEVEL);
                e->IsImmortal = true;
                match->ListEnemy.emplace_back(e);
            }
        }

        // Coins and items lying in the field, out of the fighter's and the magnet's reach.
        if (PrefabController* prefabs = PrefabController::Instance()) {
            prefabs->CreateCoins(24, {-2.5f, -1.5f, 0}, 24, match);
            match->ListItem.emplace_back(prefabs->CreatePowerUp({2.5f, -1.6f, 0}, true));
            match->ListItem.emplace_back(prefabs->CreateRegenItem({2.8f, -2.0f, 0}));
            match->ListItem.emplace_back(prefabs->CreateAuraItem({-2.9f, -2.3f, 0}));
            match->ListItem.emplace_back(prefabs->CreateShipItem({2.0f, -2.4f, 0}, 2));
            for (auto& item : match->ListItem)
                if (item) item->TimeAlive = 1e9f;
        }
    }

    int LiveProjectiles() const {
        int n = 0;
#ifdef BENCH_HAS_BULLET
        std::vector<Bullet*> found;
        world.ForEachLiveRoot([&](engine::Transform* root) {
            found.clear();
            root->GetGameObject()->GetComponentsInChildren(found);
            n += static_cast<int>(found.size());
        });
#endif
        return n;
    }
};

void BM_BusyFrame(benchmark::State& state) {
    BusyMatch busy;
    for (const std::string& m : busy.missing)
        state.SetLabel("missing " + m);
    // Warm-up: WARM_UP_FRAMES for the pools to grow to the scene's usual peak, the spares parked,
    // then on until a whole window passes without an allocation.
    int warmUp = 0;
    for (; warmUp < WARM_UP_FRAMES; ++warmUp)
        busy.world.Step(DT);
    if (TuNDPool::pools)
        for (auto& [key, pool] : *TuNDPool::pools)
            if (engine::GameObject* prefab = pool->prefab.Get())
                TuNDPool::Preload(prefab, nullptr, SPARE_PER_POOL);
    for (int window = 0; window < MAX_WARM_UP_WINDOWS; ++window) {
        const long long start = g_allocations.load();
        for (int i = 0; i < WARM_UP_WINDOW; ++i, ++warmUp)
            busy.world.Step(DT);
        if (g_allocations.load() == start) break;
    }
    const int projectiles = busy.LiveProjectiles();

    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        busy.world.Step(DT);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    const int projectilesAfter = busy.LiveProjectiles();
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["live_projectiles"] = (projectiles + projectilesAfter) / 2.0;
    state.counters["enemies"] = static_cast<double>(busy.match->ListEnemy.size());
    state.counters["items"] = static_cast<double>(busy.match->ListItem.size());
    state.counters["warm_up_s"] = warmUp * DT;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
