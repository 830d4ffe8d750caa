#pragma once
// The desktop platform on SDL2: a resizable window (450 x 800 at start, F11 full screen),
// mouse and touch input, frame pacing to Time::targetFrameRate(), pause on focus loss and
// the quit path when the window closes. Headless (--headless, or no display: no DISPLAY,
// or SDL_VIDEODRIVER=dummy/offscreen) it draws into a 720 x 1280 off-screen surface and
// touches no display or audio device; --screenshot saves the last frame as PNG. Off-screen
// only that last frame is drawn (nobody sees the others; camera pre-render hooks still run
// every frame), which keeps long headless runs cheap.
//
// app/main.cpp calls engine::InstallSdlPlatform() before running the application.
#include "engine/Application.h"

#include <cstdint>
#include <memory>

struct SDL_Window;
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

    // One window event: focus lost pauses, regained resumes, F11 switches full screen, pointer
    // events feed the input. False when it asks to quit (window closed).
    bool HandleEvent(World& world, const SDL_Event& event);

    bool HasWindow() const { return _window != nullptr; }
    void SetFullscreen(bool on);
    bool IsFullscreen() const;

private:
    class SdlInput;
    bool OpenWindow(World& world, const AppConfig& config);

    SDL_Window* _window = nullptr;
    bool _videoStarted = false;
    bool _stopped = false;
    bool _fallbackHeadless = false; // asked for a window, got none
    bool _wantScreenshot = false;
    int64_t _framesPumped = 0;
    int64_t _frameLimit = -1;
    uint64_t _lastFrame = 0;            // performance counter at the end of the last WaitFrame
    uint64_t _nextDue = 0;              // when the next frame is due
    int _windowedW = 0, _windowedH = 0; // size before going full screen
    World* _world = nullptr;
    RenderSystem* _render = nullptr;
    InputSystem* _input = nullptr;
    std::unique_ptr<SdlInput> _sdlInput;
};

} // namespace engine
