// A boss fight at its busiest, headless and without drawing: the stage bosses with every part
// revealed and firing, their parts pinned to their animated skeletons every frame, twenty
// enemies of the roster firing beside them and the fighter at full power with its wing ships and
// a drone. One iteration is one frame of update and physics.
//
// Like the busy frame of CombatBench.cpp, the steady state must not touch the heap:
// allocs_per_frame counts calls of the global operator new during the timed frames, after a
// warm-up that lets the pools grow to the scene's peak.
#include "bosses/Boss.h"
#include "combat/Enemy.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "combat/TuNDPool.h"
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

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr int ENEMIES = 20;
constexpr int LEVEL = 20;
constexpr int SPARE_PER_POOL = 200;
constexpr int WARM_UP_FRAMES = 1800;
constexpr int WARM_UP_WINDOW = 600;
constexpr int MAX_WARM_UP_WINDOWS = 30;

const char* const BOSSES[] = {"Prefabs/Bosses/Boss1", "Prefabs/Bosses/Boss2"};
const char* const ROSTER[] = {"Prefabs/Enemies/Small/Dart", "Prefabs/Enemies/Plane/Raven",
                              "Prefabs/Enemies/Medium/Hammer", "Prefabs/Enemies/Small/Wasp",
                              "Prefabs/Enemies/Tower/DoubleTower"};

struct BossFight {
    engine::World world;
    PlayController* match = nullptr;
    Player* player = nullptr;
    std::vector<engine::Ref<Boss>> bosses;
    std::vector<std::string> missing;

    BossFight() {
        engine::Log::SetMinLevel(engine::LogLevel::Warning);
        engine::Screen::SetSize(720, 1280);
        engine::PrefStore::Instance().Close();
        Preference::Instance().DataGame.IsFirstTimeOpen = false;
        engine::Random::InitState(2025);
        world.NewScene("Play");
        engine::Physics2D::Install(world);

        auto* cam = engine::GameObject::Create("Main Camera");
        cam->Tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        match = engine::GameObject::Create("PlayController")->AddComponent<PlayController>();
        match->GameStatus = PlayController::Game_Status::PLAYING;

        if (const engine::GameObject* registry = engine::Content::LoadPrefab("Prefabs/Play/PrefabController"))
            engine::Instantiate(registry);
        else
            missing.emplace_back("Prefabs/Play/PrefabController");
        if (const engine::GameObject* group = engine::Content::LoadPrefab("Prefabs/Ships/PlayerGroup")) {
            player = engine::Instantiate(group)->GetComponent<Player>();
            match->Player = player;
        } else {
            missing.emplace_back("Prefabs/Ships/PlayerGroup");
        }
        world.Step(DT);
        if (player) {
            player->ChangeShip(1);
            player->ChangeTinyShip(3);
            player->ChangePowercore(1);
            player->AppearDrone(1);
            if (MainFighter* f = player->MainFighter.Get()) {
                f->transform().SetPosition({0, -4.5f, 0});
                f->SetCurrentBooster(f->MaxBooster);
                f->IsImmortal = true;
            }
        }

        float x = -1.8f;
        for (const char* path : BOSSES) {
            const engine::GameObject* t = engine::Content::LoadPrefab(path);
            if (!t) {
                missing.push_back(path);
                continue;
            }
            engine::GameObject* g = engine::Instantiate(t, {x, 3.4f, 0}, glm::quat(1, 0, 0, 0));
            g->transform().SetLocalScale({0.8f, 0.8f, 1});
            x += 3.6f;
            if (auto* b = g->GetComponent<Boss>()) {
                b->SetLevel(LEVEL);
                b->IsImmortal = true;
                // Immortal parts still roll a drop on every hit: a field filling up with items
                // is not what this frame measures.
                b->CharacterInfo.DamagedDropRate = 0;
                bosses.emplace_back(b);
                match->ListEnemy.emplace_back(b);
            }
        }
        std::vector<const engine::GameObject*> roster;
        for (const char* path : ROSTER)
            if (const engine::GameObject* t = engine::Content::LoadPrefab(path))
                roster.push_back(t);
            else
                missing.push_back(path);
        for (int i = 0; i < ENEMIES && !roster.empty(); ++i) {
            const engine::GameObject* t = roster[static_cast<size_t>(i) % roster.size()];
            const float ex = -3.0f + 6.0f * static_cast<float>(i % 10) / 9.0f;
            const float ey = 0.2f + 0.9f * static_cast<float>(i / 10);
            engine::GameObject* g = engine::Instantiate(t, {ex, ey, 0}, glm::quat(1, 0, 0, 0));
            if (auto* e = g->GetComponent<Enemy>()) {
                e->SetLevel(LEVEL);
                e->IsImmortal = true;
                match->ListEnemy.emplace_back(e);
            }
        }
        world.Step(DT); // the bosses' start-up: slots found, parts hidden
        // Every part out and firing at once (the choreography would take a minute to get there).
        for (auto& ref : bosses)
            if (Boss* b = ref.Get()) {
                b->StopAllCoroutines();
                for (int i = 0; i < static_cast<int>(b->MainParts.size()); ++i) {
                    b->AppearMainPart(i);
                    b->SetPartHittable(i, true);
                }
                b->IsShoot = true;
            }
    }

    // The fighter's shots land on the parts; keep them standing so the moment lasts.
    void Heal() {
        for (auto& ref : bosses)
            if (Boss* b = ref.Get())
                for (auto& part : b->MainParts)
                    if (MainPart* p = part.Get()) p->CurrentHearth = p->MaxHearth;
    }
    void Frame() {
        Heal();
        world.Step(DT);
    }
};

void BM_BossFrame(benchmark::State& state) {
    BossFight fight;
    for (const std::string& m : fight.missing)
        state.SetLabel("missing " + m);
    int warmUp = 0;
    for (; warmUp < WARM_UP_FRAMES; ++warmUp)
        fight.Frame();
    if (TuNDPool::pools)
        for (auto& [key, pool] : *TuNDPool::pools)
            if (engine::GameObject* prefab = pool->prefab.Get())
                TuNDPool::Preload(prefab, nullptr, SPARE_PER_POOL);
    for (int window = 0; window < MAX_WARM_UP_WINDOWS; ++window) {
        const long long start = bench::Allocations();
        for (int i = 0; i < WARM_UP_WINDOW; ++i, ++warmUp)
            fight.Frame();
        if (bench::Allocations() == start) break;
    }
    int parts = 0;
    for (auto& ref : fight.bosses)
        if (Boss* b = ref.Get())
            for (auto& p : b->MainParts)
                if (p && !p->IsDead) ++parts;

    long long frames = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        fight.Frame();
        ++frames;
    }
    const long long allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["bosses"] = static_cast<double>(fight.bosses.size());
    state.counters["boss_parts"] = parts;
    state.counters["enemies"] = static_cast<double>(fight.match->ListEnemy.size());
    state.counters["warm_up_s"] = warmUp * DT;
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMicrosecond);

} // namespace
