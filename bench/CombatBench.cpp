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
#include "BusyField.h"
#include "combat/MainPart.h"
#include "engine/RenderSystem.h"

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
