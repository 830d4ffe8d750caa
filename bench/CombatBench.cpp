// A busy moment of a match, headless and without drawing: 60 enemies of the roster firing, some
// 800 projectiles in the air (theirs and the fighter's), coins and items lying about, and the
// fighter at full power with its wing ships. One iteration is one frame of update and physics.
//
// BM_BusyFrameCrowded/N: the same field with every enemy gun firing N times as often, so the
// enemy shots in the air grow about N-fold: the frame should grow no faster than the shots.
// BM_DrawnFrame: the busy moment drawn off-screen by the software renderer at 720 x 1280;
// BM_BlendFloor: a plain loop alpha-blending as many pixels as that frame's sprites cover into
// a buffer of the same size, the floor a drawn frame is compared with.
//
// The steady state must not touch the heap: bullets, and the effects they leave, come from the
// pool. The counter allocs_per_frame counts calls of the global operator new during the timed
// frames, after a warm-up long enough for the pools to have grown to what the scene needs.
#include "combat/Enemy.h"
#include "combat/ItemObject.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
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
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "match/PlayController.h"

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
namespace {
std::atomic<long long> g_allocations{0};
}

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
    engine::World world;
    PlayController* match = nullptr;
    Player* player = nullptr;
    std::vector<std::string> missing;

    BusyMatch() {
        engine::Log::SetMinLevel(engine::LogLevel::Warning);
        engine::Screen::SetSize(720, 1280);
        engine::PrefStore::Instance().Close();
        Preference::Instance().DataGame.IsFirstTimeOpen = false;
        engine::Random::InitState(2024);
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
            missing.push_back("Prefabs/Play/PrefabController");

        if (const engine::GameObject* group = engine::Content::LoadPrefab("Prefabs/Ships/PlayerGroup")) {
            player = engine::Instantiate(group)->GetComponent<Player>();
            match->Player = player;
        } else {
            missing.push_back("Prefabs/Ships/PlayerGroup");
        }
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

    // Every enemy gun fires `times` as often (its volley interval and the interval's floor
    // divided): the crowded variants of the same field.
    void FireFaster(float times) {
        if (times == 1.0f) return;
        world.Step(DT); // the guns are set up on their first frame
        std::vector<MainPart*> parts;
        for (auto& ref : match->ListEnemy) {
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
int WarmUp(BusyMatch& busy) {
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
    return warmUp;
}

void RunBusyFrames(benchmark::State& state, float fireTimes) {
    BusyMatch busy;
    for (const std::string& m : busy.missing)
        state.SetLabel("missing " + m);
    busy.FireFaster(fireTimes);
    const int warmUp = WarmUp(busy);
    const int projectiles = busy.LiveProjectiles();
    const size_t contactsBefore =
        engine::Physics2D::Current() ? engine::Physics2D::Current()->ContactCount() : 0;

    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        busy.world.Step(DT);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    const int projectilesAfter = busy.LiveProjectiles();
    const size_t contactsAfter =
        engine::Physics2D::Current() ? engine::Physics2D::Current()->ContactCount() : 0;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["live_projectiles"] = (projectiles + projectilesAfter) / 2.0;
    state.counters["contacts"] = static_cast<double>(contactsBefore + contactsAfter) / 2.0;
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

constexpr int DRAW_WIDTH = 720, DRAW_HEIGHT = 1280;

// The pixels one drawn busy frame covers, worked out once for both drawing benchmarks.
double g_drawnCoverage = 0;

void BM_DrawnFrame(benchmark::State& state) {
    BusyMatch busy;
    for (const std::string& m : busy.missing)
        state.SetLabel("missing " + m);
    auto* render = busy.world.AddSystem(std::make_unique<engine::RenderSystem>(
        engine::RenderDevice::CreateOffscreen(DRAW_WIDTH, DRAW_HEIGHT)));
    render->DrawEnabled = false;
    WarmUp(busy);
    engine::RenderDevice& device = *render->Device();
    render->DrawFrame(busy.world, device); // textures uploaded, buffers grown
    for (auto _ : state)
        render->DrawFrame(busy.world, device);
    g_drawnCoverage = device.CoveredPixels();
    state.counters["covered_px"] = device.CoveredPixels();
    state.counters["draw_calls"] = device.DrawCalls();
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMicrosecond);

// Alpha-blends a 96 x 96 picture of soft-edged pixels over a 720 x 1280 frame at spread-out
// places until as many pixels as BM_DrawnFrame covered are done: the work a frame of sprites
// cannot go below.
void BM_BlendFloor(benchmark::State& state) {
    const double covered = g_drawnCoverage > 0 ? g_drawnCoverage : 2.0 * DRAW_WIDTH * DRAW_HEIGHT;
    constexpr int SIDE = 96;
    std::vector<uint32_t> sprite(SIDE * SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            uint32_t a = static_cast<uint32_t>((x * 7 + y * 13) & 0xFF);
            sprite[y * SIDE + x] = (a << 24) | (static_cast<uint32_t>(x * 2) << 16) |
                                   (static_cast<uint32_t>(y * 2) << 8) | 0x40u;
        }
    std::vector<uint32_t> frame(static_cast<size_t>(DRAW_WIDTH) * DRAW_HEIGHT, 0xFF102030u);
    const long long blits = static_cast<long long>(covered / (SIDE * SIDE)) + 1;
    for (auto _ : state) {
        for (long long b = 0; b < blits; ++b) {
            const int ox = static_cast<int>((b * 397) % (DRAW_WIDTH - SIDE));
            const int oy = static_cast<int>((b * 691) % (DRAW_HEIGHT - SIDE));
            for (int y = 0; y < SIDE; ++y) {
                uint32_t* dst = frame.data() + static_cast<size_t>(oy + y) * DRAW_WIDTH + ox;
                const uint32_t* src = sprite.data() + y * SIDE;
                for (int x = 0; x < SIDE; ++x) {
                    const uint32_t s = src[x], d = dst[x];
                    const uint32_t a = s >> 24, ia = 255 - a;
                    const uint32_t rb = (((s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia) >> 8) & 0xFF00FFu;
                    const uint32_t g = (((s & 0x00FF00u) * a + (d & 0x00FF00u) * ia) >> 8) & 0x00FF00u;
                    dst[x] = 0xFF000000u | rb | g;
                }
            }
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["covered_px"] = static_cast<double>(blits) * SIDE * SIDE;
}
BENCHMARK(BM_BlendFloor)->Unit(benchmark::kMicrosecond);

} // namespace
