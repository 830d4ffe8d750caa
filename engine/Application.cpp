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

struct Application::Session {
    World GameWorld;
    std::unique_ptr<Platform> Host;
    bool Windowed = false;
    int64_t Frames = 0;
    int64_t Frame = 0;
    bool DeferredBefore = false;
    void (*OldInt)(int) = nullptr;
    void (*OldTerm)(int) = nullptr;
};

int Application::Run(const std::function<void(World&)>& boot) {
    Begin(boot);
    // A browser calls the frames itself; the run then ends from its last frame.
    if (_session->Host && _session->Host->HandOverFrames([this] { return Frame(); }, [this] { End(); }))
        return 0;
    while (Frame()) {
    }
    return End();
}

void Application::Begin(const std::function<void(World&)>& boot) {
    g_signal = 0;
    _session = std::make_unique<Session>();
    Session& s = *_session;
    s.OldInt = std::signal(SIGINT, OnSignal);
    s.OldTerm = std::signal(SIGTERM, OnSignal);

    uint64_t seed = _config.Seed
                        ? *_config.Seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);
    Log::Info("seed {}", seed);

    PrefStore& prefs = PrefStore::Instance();
    prefs.Open(_config.DataDir);
    Log::Info("data directory {}", _config.DataDir.string());

    s.DeferredBefore = Content::DefersTemplates();
    World& world = s.GameWorld;
    world.OnFrameEnd = [&prefs](double now) { prefs.Tick(now); };
    // A paused application may never come back: what changed is written now.
    world.OnPauseChanged = [&prefs](bool paused) {
        if (paused) prefs.Save();
    };
    // Trigger physics runs with or without a platform (tests, bots, windows alike).
    Physics2D::Install(world);
    if (Factory()) s.Host = Factory()();
    if (s.Host && !s.Host->Start(world, _config)) {
        Log::Error("the platform could not start");
        s.Host.reset();
    }
    s.Windowed = s.Host && !_config.Headless;
    s.Frames = _config.Frames.value_or(s.Windowed ? -1 : DEFAULT_HEADLESS_FRAMES);
    if (!s.Windowed) Log::Info("headless: {} frames of 1/60 s", s.Frames);
    // Off-screen (bots, tests, screenshots) a template is built when first used: a stage run
    // builds its stage, not all fifty. A window builds what a scene names with the scene,
    // so play never stops to read a template.
    Content::SetDeferTemplates(!s.Windowed);

    boot(world);
}

bool Application::Frame() {
    Session& s = *_session;
    if (s.Frames >= 0 && s.Frame >= s.Frames) return false;
    if (g_signal) {
        Log::Info("signal {}: quitting", static_cast<int>(g_signal));
        return false;
    }
    if (_quit || s.GameWorld.QuitRequested()) return false;
    if (s.Host && !s.Host->PumpEvents(s.GameWorld)) return false;
    // An off-screen host steps 1/60 s at once (it may keep to real time, as a run whose mix goes
    // to a file does; the step stays fixed).
    float dt = s.Host ? s.Host->WaitFrame(s.GameWorld) : HEADLESS_FRAME;
    if (FrameTap) dt = FrameTap(dt);
    s.GameWorld.Step(dt);
    ++s.Frame;
    return true;
}

int Application::End() {
    Session& s = *_session;
    World& world = s.GameWorld;
    PrefStore& prefs = PrefStore::Instance();
    int exitCode = 0;
    // The quit path, taken once.
    world.SendApplicationQuit();
    if (s.Host && !_config.Screenshot.empty()) {
        if (s.Host->SaveScreenshot(world, _config.Screenshot))
            Log::Info("screenshot saved to {}", _config.Screenshot);
        else
            exitCode = 1;
    } else if (!_config.Screenshot.empty()) {
        Log::Warning("--screenshot {}: nothing draws in this build, no picture written", _config.Screenshot);
    }
    // A read-only session (the save could not be read, or another copy owns it) was told so at
    // the start; only a write that failed is a failed run.
    if (!prefs.Save() && !prefs.IsReadOnly()) exitCode = exitCode ? exitCode : 1;
    if (_exitCode) exitCode = _exitCode;
    if (s.Host) s.Host->Stop(world);
    auto oldInt = s.OldInt, oldTerm = s.OldTerm;
    const bool deferredBefore = s.DeferredBefore;
    _session.reset();
    Content::SetDeferTemplates(deferredBefore);
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return exitCode;
}

} // namespace engine
