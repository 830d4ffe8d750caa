// A drawn frame of a real match: stage 25 at part level 30 with the autopilot (seed 7), as the
// command line plays it headless, stopped 15 s in (the stage's background, a wave or two, the
// fighter, the HUD). The benchmark argument is the frame's width; the height is 16:9 to it.
//
// BM_DrawnFrame: that moment drawn off-screen by the software renderer, again and again.
// BM_BlendFloor: sets the same moment up, draws it once to learn how many pixels its textured
// draws cover, then alpha-blends as many pixels in a plain loop into a frame of the same size:
// the floor a drawn frame is compared with (the ratio of the two is the figure to watch).
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/SdlPlatform.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/Autopilot.h"
#include "match/MatchRunner.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

constexpr int STAGE = 25;
constexpr int PART_LEVEL = 30;
constexpr int64_t AT_FRAME = 900; // 15 s after start-up

using AtMoment = std::function<void(engine::World&, engine::RenderSystem&, engine::RenderDevice&)>;

// Calls `at` once, at the end of frame AT_FRAME, then ends the run.
class Moment : public engine::System {
public:
    explicit Moment(AtMoment at) : _at(std::move(at)) {}
    void EndFrame(engine::World& world) override {
        if (_done || engine::Time::frameCount() < AT_FRAME) return;
        _done = true;
        auto* render = world.GetSystem<engine::RenderSystem>();
        if (render && render->Device()) _at(world, *render, *render->Device());
        engine::Application::Current()->RequestQuit();
    }

private:
    AtMoment _at;
    bool _done = false;
};

// Plays the stage headless at width x (width * 16 / 9) and calls `at` at the moment.
void AtStageMoment(int width, const AtMoment& at) {
    const int height = width * 16 / 9;
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyvane-bench-draw-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    DataManager::Instance().ResetSession();
    engine::AppConfig config;
    config.Headless = true;
    config.Seed = 7;
    config.Frames = AT_FRAME + 10;
    config.DataDir = dir;
    engine::InstallSdlPlatform();
    engine::Application app(config);
    app.Run([&](engine::World& world) {
        if (auto* render = world.GetSystem<engine::RenderSystem>(); render && render->Device()) {
            render->Device()->ResizeOffscreen(width, height);
            engine::Screen::SetSize(width, height);
        }
        MatchRunner::Options options;
        options.Stage = STAGE;
        options.Autopilot = true;
        options.PrintResult = false;
        options.PartLevel = PART_LEVEL;
        world.AddSystem(std::make_unique<MatchRunner>(options))->Boot(world);
        world.AddSystem(std::make_unique<Autopilot>());
        world.AddSystem(std::make_unique<Moment>(at));
        world.LoadScene("Load");
    });
    std::filesystem::remove_all(dir);
}

void BM_DrawnFrame(benchmark::State& state) {
    bool reached = false;
    AtStageMoment(static_cast<int>(state.range(0)),
                  [&](engine::World& world, engine::RenderSystem& render, engine::RenderDevice& device) {
                      reached = true;
                      render.DrawFrame(world, device); // textures decoded and uploaded, buffers grown
                      for (auto _ : state)
                          render.DrawFrame(world, device);
                      state.counters["covered_px"] = device.CoveredPixels();
                      state.counters["draw_calls"] = device.DrawCalls();
                  });
    if (!reached) state.SkipWithError("the match never reached the moment");
}
BENCHMARK(BM_DrawnFrame)->ArgName("width")->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);

// Alpha-blends a 96 x 96 picture of soft-edged pixels over the frame at spread-out places until
// as many pixels as the drawn moment covers are done: the work a frame of sprites cannot go below.
void BM_BlendFloor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    double covered = 0;
    AtStageMoment(width,
                  [&](engine::World& world, engine::RenderSystem& render, engine::RenderDevice& device) {
                      render.DrawFrame(world, device);
                      covered = device.CoveredPixels();
                  });
    if (covered <= 0) {
        state.SkipWithError("the drawn moment covered no pixel");
        return;
    }
    constexpr int SIDE = 96;
    std::vector<uint32_t> sprite(SIDE * SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            uint32_t a = static_cast<uint32_t>((x * 7 + y * 13) & 0xFF);
            sprite[y * SIDE + x] = (a << 24) | (static_cast<uint32_t>(x * 2) << 16) |
                                   (static_cast<uint32_t>(y * 2) << 8) | 0x40u;
        }
    std::vector<uint32_t> frame(static_cast<size_t>(width) * height, 0xFF102030u);
    const long long blits = static_cast<long long>(covered / (SIDE * SIDE)) + 1;
    for (auto _ : state) {
        for (long long b = 0; b < blits; ++b) {
            const int ox = static_cast<int>((b * 397) % (width - SIDE));
            const int oy = static_cast<int>((b * 691) % (height - SIDE));
            for (int y = 0; y < SIDE; ++y) {
                uint32_t* dst = frame.data() + static_cast<size_t>(oy + y) * width + ox;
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
BENCHMARK(BM_BlendFloor)->ArgName("width")->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);

} // namespace
