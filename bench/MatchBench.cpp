// A whole bot match as the command line plays it (stage 1, the autopilot, seed 7, headless),
// one iteration per match. Counters: the frames of play, and the share of a frame of play the
// autopilot takes (its own time over the whole frame's, both by the clock).
//
// BM_LateStageAllocations plays a late stage (45, parts at level 60) the same way and counts the
// heap allocations of its frames of play after the first 10 s, when the pools have grown to
// what the stage needs: a match in the steady state should not touch the heap.
#include "AllocationCounter.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SdlPlatform.h"
#include "engine/World.h"
#include "match/Autopilot.h"
#include "match/MatchRunner.h"
#include "match/PlayController.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Running totals over all matches of one benchmark run. FrameClock writes the first two and
// TimedAutopilot the third, both only while the match is PLAYING, so the share compares time from
// the same phase.
struct Stopwatch {
    double Frames = 0, FrameSeconds = 0, PilotSeconds = 0;
};

// First system of the world: the frame starts at its BeginFrame and ends at its EndFrame.
class FrameClock : public engine::System {
public:
    explicit FrameClock(Stopwatch& watch) : _watch(watch) {}
    // Stamped on every frame, since whether the frame counts is only decided at its end.
    void BeginFrame(engine::World&) override { _start = Clock::now(); }
    void EndFrame(engine::World&) override {
        // Frames without a controller, or that end in another status, add to neither the count nor
        // the time, which keeps loading out of the average.
        PlayController* play = PlayController::Instance();
        if (!play || play->GameStatus != PlayController::Game_Status::PLAYING) return;
        _watch.Frames += 1;
        _watch.FrameSeconds += std::chrono::duration<double>(Clock::now() - _start).count();
    }

private:
    Stopwatch& _watch;
    Clock::time_point _start;
};

class TimedAutopilot : public Autopilot {
public:
    explicit TimedAutopilot(Stopwatch& watch) : _watch(watch) {}
    // The base call runs in every status; only the timing is conditional. The status is read after
    // it, so a null or non-playing controller just drops the sample.
    void BeginFrame(engine::World& world) override {
        const auto start = Clock::now();
        Autopilot::BeginFrame(world);
        PlayController* play = PlayController::Instance();
        if (play && play->GameStatus == PlayController::Game_Status::PLAYING)
            _watch.PilotSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    Stopwatch& _watch;
};

void BM_BotMatchStage1(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    Stopwatch watch;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyvane-bench-match-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        DataManager::Instance().ResetSession();
        engine::AppConfig config;
        config.Headless = true;
        config.Seed = 7;
        config.Frames = -1;
        config.DataDir = dir;
        engine::InstallSdlPlatform();
        engine::Application app(config);
        std::fflush(stdout);
        app.Run([&](engine::World& world) {
            world.AddSystem(std::make_unique<FrameClock>(watch));
            MatchRunner::Options options;
            options.Stage = 1;
            options.Autopilot = true;
            options.PrintResult = false;
            world.AddSystem(std::make_unique<MatchRunner>(options))->Boot(world);
            world.AddSystem(std::make_unique<TimedAutopilot>(watch));
            world.LoadScene("Load");
        });
    }
    std::filesystem::remove_all(dir);
    state.counters["play_frames"] = watch.Frames / static_cast<double>(state.iterations());
    state.counters["frame_us"] = watch.Frames ? 1e6 * watch.FrameSeconds / watch.Frames : 0.0;
    state.counters["autopilot_share"] =
        watch.FrameSeconds > 0 ? watch.PilotSeconds / watch.FrameSeconds : 0.0;
}
BENCHMARK(BM_BotMatchStage1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Counts the allocations of the frames of play after the first WARM_UP ones.
struct AllocationTally {
    long long Frames = 0, Allocations = 0;
};

class PlayAllocations : public engine::System {
public:
    static constexpr int WARM_UP = 600;
    explicit PlayAllocations(AllocationTally& tally) : _tally(tally) {}
    void BeginFrame(engine::World&) override { _start = bench::Allocations(); }
    void EndFrame(engine::World&) override {
        PlayController* play = PlayController::Instance();
        if (!play || play->GameStatus != PlayController::Game_Status::PLAYING) return;
        if (++_played <= WARM_UP) return;
        ++_tally.Frames;
        _tally.Allocations += bench::Allocations() - _start;
    }

private:
    AllocationTally& _tally;
    long long _start = 0, _played = 0;
};

void BM_LateStageAllocations(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyvane-bench-late-" + std::to_string(::getpid()));
    AllocationTally tally;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        Preference::ResetInstance();
        engine::PrefStore::Instance().Close();
        DataManager::Instance().ResetSession();
        engine::AppConfig config;
        config.Headless = true;
        config.Seed = 7;
        config.Frames = -1;
        config.DataDir = dir;
        engine::InstallSdlPlatform();
        engine::Application app(config);
        app.Run([&](engine::World& world) {
            world.AddSystem(std::make_unique<PlayAllocations>(tally));
            MatchRunner::Options options;
            options.Stage = 45;
            options.PartLevel = 60;
            options.Autopilot = true;
            options.PrintResult = false;
            world.AddSystem(std::make_unique<MatchRunner>(options))->Boot(world);
            world.AddSystem(std::make_unique<Autopilot>());
            world.LoadScene("Load");
        });
    }
    std::filesystem::remove_all(dir);
    state.counters["late_frames"] =
        static_cast<double>(tally.Frames) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        tally.Frames ? static_cast<double>(tally.Allocations) / static_cast<double>(tally.Frames) : 0.0;
}
BENCHMARK(BM_LateStageAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
