#pragma once
// The desktop platform on SDL2: a resizable window (450 x 800 at first, then the size and
// full-screen state of the last run, kept in window.json in the data directory; F11 full
// screen), mouse and touch input, arrow keys / WASD and game controllers (plugged in at any
// time) steering and moving the UI focus, frame pacing to Time::targetFrameRate(), pause on focus loss and
// the quit path when the window closes. Headless (--headless, or no display: no DISPLAY,
// or SDL_VIDEODRIVER=dummy/offscreen) it draws into a 720 x 1280 off-screen surface and
// touches no display or audio device; --screenshot saves the last frame as PNG. Off-screen
// only that last frame is drawn (nobody sees the others; camera pre-render hooks still run
// every frame), which keeps long headless runs cheap.
//
// app/main.cpp calls engine::InstallSdlPlatform() before running the application.
#include "engine/Application.h"

#include "engine/SteerInput.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class RenderSystem;
class InputSystem;

// Makes SdlPlatform the application's platform.
void InstallSdlPlatform();

class SdlPlatform : public Platform {
public:
    static constexpr int OFFSCREEN_WIDTH = 720;
    static constexpr int OFFSCREEN_HEIGHT = 1280;

    SdlPlatform();
    ~SdlPlatform() override;

    bool Start(World& world, const AppConfig& config) override;
    bool PumpEvents(World& world) override;
    float WaitFrame(World& world) override;
    bool SaveScreenshot(World& world, const std::string& file) override;
    void Stop(World& world) override;
    bool HandOverFrames(std::function<bool()> frame, std::function<void()> end) override;

    // One window event: focus lost pauses, regained resumes, F11 switches full screen, pointer
    // events feed the input. False when it asks to quit (window closed).
    bool HandleEvent(World& world, const SDL_Event& event);

    bool HasWindow() const { return _window != nullptr; }
    void SetFullscreen(bool on);
    bool IsFullscreen() const;

    // Starts the game-controller subsystem (a window does this itself); controllers already
    // plugged in and those plugged in later announce themselves as device events.
    bool EnableControllers();
    int OpenControllers() const { return static_cast<int>(_controllers.size()); }
    SteerInput& Steer() { return _steer; }

    // The remembered window: size in window points and full screen.
    struct WindowMemory {
        int Width = 0, Height = 0;
        bool Fullscreen = false;
    };
    static constexpr const char* WINDOW_FILE = "window.json";
    static bool LoadWindowMemory(const std::filesystem::path& dataDir, WindowMemory& out);
    static bool SaveWindowMemory(const std::filesystem::path& dataDir, const WindowMemory& memory);

private:
    class SdlInput;
    bool OpenWindow(World& world, const AppConfig& config);
    void HandleKey(World& world, const SDL_Event& e);
    void HandleController(World& world, const SDL_Event& e);
    void RememberWindow();

    SDL_Window* _window = nullptr;
    bool _videoStarted = false;
    bool _stopped = false;
    bool _fallbackHeadless = false; // asked for a window, got none
    bool _wantScreenshot = false;
    bool _paceHeadless = false; // off-screen, but frames kept to real time (the mix goes to a file)
    int64_t _framesPumped = 0;
    int64_t _frameLimit = -1;
    uint64_t _lastFrame = 0; // performance counter at the end of the last WaitFrame
    uint64_t _nextDue = 0;   // when the next frame is due
    // Frame times of the current second (logged at debug level once a second).
    struct FrameStats {
        int Frames = 0;
        float Seconds = 0, Work = 0, WorstLength = 0, WorstWork = 0;
    };
    FrameStats _frameStats;
    void CountFrame(float length, float work);
    int _windowedW = 0, _windowedH = 0; // size before going full screen
    World* _world = nullptr;
    RenderSystem* _render = nullptr;
    InputSystem* _input = nullptr;
    std::unique_ptr<SdlInput> _sdlInput;
    SteerInput _steer;
    bool _controllersStarted = false;
    std::vector<_SDL_GameController*> _controllers;
    uint8_t _stickNav = 0; // stick directions already sent to the UI focus
    std::filesystem::path _dataDir;
    std::string _shownScene; // the scene the page was last told of (web)
};

} // namespace engine
