#pragma once
// The run loop: makes the world, starts the platform (window or off-screen), advances
// frames, and takes the quit path once (window closed, SIGINT/SIGTERM, end of a headless
// run): application-quit to every component, then the preference store is flushed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class World;

struct AppConfig {
    bool Headless = false;
    // Headless: frames to run (each exactly 1/60 s). Windowed: stop after N frames if set.
    std::optional<int64_t> Frames;
    std::optional<uint64_t> Seed;
    std::filesystem::path DataDir;
    std::string Screenshot; // PNG written after the last frame
    std::string StartScene; // opened instead of the game's first scene
    int WindowWidth = 450;
    int WindowHeight = 800;
    // The size was asked for (--screen): the remembered window size does not apply.
    bool WindowSizeGiven = false;
};

// What the platform layer (window, drawing, input, audio) provides; installed by the
// platform code so that the core runs without it in tests.
class Platform {
public:
    virtual ~Platform() = default;
    // Adds the platform systems to the world. False when it cannot start (then headless).
    virtual bool Start(World& world, const AppConfig& config) = 0;
    // Pumps window events; false once the window was closed.
    virtual bool PumpEvents(World& world) = 0;
    // Waits for the next frame of a windowed run; returns the real length of the frame.
    virtual float WaitFrame(World& world) = 0;
    // Saves the last drawn frame as PNG.
    virtual bool SaveScreenshot(World& world, const std::string& file) = 0;
    virtual void Stop(World& world) = 0;
    // Hands the frames over to the host where the host calls each one (a browser's frame
    // callback): `frame` runs one frame and returns false once the run is over, and `end`
    // then takes the quit path. False where the caller runs the frames in a loop itself.
    virtual bool HandOverFrames(std::function<bool()> frame, std::function<void()> end) {
        (void)frame, (void)end;
        return false;
    }
};

class Application {
public:
    static constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
    static constexpr int64_t DEFAULT_HEADLESS_FRAMES = 600;

    explicit Application(AppConfig config);
    ~Application();

    // Runs `boot` once the world exists, then the frames; returns the process exit code.
    int Run(const std::function<void(World&)>& boot);

    const AppConfig& Config() const { return _config; }
    static Application* Current();

    // The platform factory; set by the platform code at start-up.
    static void SetPlatformFactory(std::function<std::unique_ptr<Platform>()> factory);

    // Sees the length of every frame before the world steps it and returns the length to step
    // (a replay records a window's real frame lengths and plays them back).
    std::function<float(float)> FrameTap;

    // Ends the run after the current frame, with this exit code.
    void RequestQuit(int exitCode = 0);

private:
    struct Session;
    void Begin(const std::function<void(World&)>& boot);
    bool Frame();
    int End();

    AppConfig _config;
    std::unique_ptr<Session> _session;
    int _exitCode = 0;
    bool _quit = false;
};

} // namespace engine
