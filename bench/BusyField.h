#pragma once
// The busy moment of a match that the frame benchmarks time, headless and without drawing: 60
// enemies of the roster firing, the fighter at full power with its wing ships, core and drone,
// coins and items lying about. One frame is one step of update and physics. A Loadout picks the
// fighter's pieces and the roster; the default is the fan ship with the stream wings, the most
// shots in the air.
#include "AllocationCounter.h"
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

#if __has_include("combat/Bullet.h")
#include "combat/Bullet.h"
#define BENCH_HAS_BULLET 1
#endif

#include <iterator>
#include <string>
#include <vector>

namespace busyfield {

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

// The fighter's pieces and the enemies of the moment.
struct Loadout {
    int Ship = 1;     // the fan ship: the most shots in the air
    int TinyShip = 3; // the stream wings
    int PowerCore = 1;
    int Drone = 1;                   // and a drone firing beside it; -1: none
    std::vector<const char*> Roster; // cycled through for the enemies; empty: ROSTER
};

struct BusyMatch {
    testsupport::FreshGame fresh;
    engine::World world;
    PlayController* match = nullptr;
    Player* player = nullptr;
    std::vector<std::string> missing;

    explicit BusyMatch(const Loadout& loadout = Loadout()) {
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
            player->ChangeShip(loadout.Ship);
            player->ChangeTinyShip(loadout.TinyShip);
            player->ChangePowercore(loadout.PowerCore);
            if (loadout.Drone >= 0) player->AppearDrone(loadout.Drone);
            if (MainFighter* f = player->MainFighter.Get()) {
                f->transform().SetPosition({0, -4.5f, 0});
                f->SetCurrentBooster(f->MaxBooster); // full power
                f->IsImmortal = true;                // the moment lasts: nobody dies
            }
        }

        std::vector<const engine::GameObject*> roster;
        const std::vector<const char*> paths =
            loadout.Roster.empty() ? std::vector<const char*>(std::begin(ROSTER), std::end(ROSTER))
                                   : loadout.Roster;
        for (const char* path : paths) {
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

// Warm-up: WARM_UP_FRAMES for the pools to grow to the scene's usual peak, the spares parked,
// then on until a whole window passes without an allocation. Returns the frames it took.
inline int WarmUp(BusyMatch& busy) {
    int warmUp = 0;
    for (; warmUp < WARM_UP_FRAMES; ++warmUp)
        busy.world.Step(DT);
    if (TuNDPool::pools)
        for (auto& [key, pool] : *TuNDPool::pools)
            if (engine::GameObject* prefab = pool->prefab.Get())
                TuNDPool::Preload(prefab, nullptr, SPARE_PER_POOL);
    for (int window = 0; window < MAX_WARM_UP_WINDOWS; ++window) {
        const long long start = bench::Allocations();
        for (int i = 0; i < WARM_UP_WINDOW; ++i, ++warmUp)
            busy.world.Step(DT);
        if (bench::Allocations() == start) break;
    }
    return warmUp;
}

} // namespace busyfield
