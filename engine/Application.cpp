#include "engine/Application.h"

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/World.h"

#include <chrono>
#include <csignal>

namespace engine {
namespace {
Application* g_app = nullptr;
volatile std::sig_atomic_t g_signal = 0;
std::function<std::unique_ptr<Platform>()>& Factory() {
    static std::function<std::unique_ptr<Platform>()> f;
    return f;
}
extern "C" void OnSignal(int sig) {
    g_signal = sig;
}
} // namespace

Application::Application(AppConfig config) : _config(std::move(config)) {
    g_app = this;
}
Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::Current() {
    return g_app;
}

void Application::SetPlatformFactory(std::function<std::unique_ptr<Platform>()> factory) {
    Factory() = std::move(factory);
}

void Application::RequestQuit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

int Application::Run(const std::function<void(World&)>& boot) {
    g_signal = 0;
    auto oldInt = std::signal(SIGINT, OnSignal);
    auto oldTerm = std::signal(SIGTERM, OnSignal);

    uint64_t seed = _config.Seed
                        ? *_config.Seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);
    Log::Info("seed {}", seed);

    PrefStore& prefs = PrefStore::Instance();
    prefs.Open(_config.DataDir);
    Log::Info("data directory {}", _config.DataDir.string());

    int exitCode = 0;
    const bool deferredBefore = Content::DefersTemplates();
    {
        World world;
        world.OnFrameEnd = [&prefs](double now) { prefs.Tick(now); };
        // A paused application may never come back: what changed is written now.
        world.OnPauseChanged = [&prefs](bool paused) {
            if (paused) prefs.Save();
        };
        // Trigger physics runs with or without a platform (tests, bots, windows alike).
        Physics2D::Install(world);
        std::unique_ptr<Platform> platform;
        if (Factory()) platform = Factory()();
        if (platform && !platform->Start(world, _config)) {
            Log::Error("the platform could not start");
            platform.reset();
        }
        bool windowed = platform && !_config.Headless;
        int64_t frames = _config.Frames.value_or(windowed ? -1 : DEFAULT_HEADLESS_FRAMES);
        if (!windowed) Log::Info("headless: {} frames of 1/60 s", frames);
        // Off-screen (bots, tests, screenshots) a template is built when first used: a stage run
        // builds its stage, not all fifty. A window builds what a scene names with the scene,
        // so play never stops to read a template.
        Content::SetDeferTemplates(!windowed);

        boot(world);

        for (int64_t frame = 0; frames < 0 || frame < frames; ++frame) {
            if (g_signal) {
                Log::Info("signal {}: quitting", static_cast<int>(g_signal));
                break;
            }
            if (_quit || world.QuitRequested()) break;
            if (platform && !platform->PumpEvents(world)) break;
            float dt = windowed ? platform->WaitFrame(world) : HEADLESS_FRAME;
            world.Step(dt);
        }

        // The quit path, taken once.
        world.SendApplicationQuit();
        if (platform && !_config.Screenshot.empty()) {
            if (platform->SaveScreenshot(world, _config.Screenshot))
                Log::Info("screenshot saved to {}", _config.Screenshot);
            else
                exitCode = 1;
        } else if (!_config.Screenshot.empty()) {
            Log::Warning("--screenshot {}: nothing draws in this build, no picture written",
                         _config.Screenshot);
        }
        // A read-only session (the save could not be read, or another copy owns it) was told so at
        // the start; only a write that failed is a failed run.
        if (!prefs.Save() && !prefs.IsReadOnly()) exitCode = exitCode ? exitCode : 1;
        if (_exitCode) exitCode = _exitCode;
        if (platform) platform->Stop(world);
    }
    Content::SetDeferTemplates(deferredBefore);
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return exitCode;
}

} // namespace engine
