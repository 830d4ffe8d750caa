#include "engine/SdlPlatform.h"

#include "engine/AudioSystem.h"
#include "engine/Vibration.h"
#include "engine/ui/EventSystem.h"

#include "engine/InputSource.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

void InstallSdlPlatform() {
    Application::SetPlatformFactory([] { return std::make_unique<SdlPlatform>(); });
}

// Mouse and fingers from SDL events, in screen pixels (y up) of the window's drawable area.
class SdlPlatform::SdlInput : public InputSource {
public:
    explicit SdlInput(SDL_Window* window) : _window(window) {}

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            _mouse = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            _mouseMoved = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = ButtonIndex(e.button.button);
            if (b < 0) return;
            _mouse = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            _mouseMoved = true;
            uint32_t bit = 1u << b;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                _buttons |= bit;
                _unseenDown |= bit;
                _pendingUp &= ~bit;
            } else if (_unseenDown & bit) {
                _pendingUp |= bit; // a click shorter than a frame still counts
            } else {
                _buttons &= ~bit;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            _scroll += glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touchpads report fingers too; only a touch screen is a finger on the picture.
            if (SDL_GetTouchDeviceType(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
            glm::vec2 size = DrawableSize();
            glm::vec2 p{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
            auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) {
                return f.Id == e.tfinger.fingerId && !f.Released;
            });
            if (e.type == SDL_FINGERDOWN) {
                if (it == _fingers.end()) _fingers.push_back({e.tfinger.fingerId, p});
            } else if (it != _fingers.end()) {
                it->Position = p;
                if (e.type == SDL_FINGERUP) it->Released = true;
            }
            break;
        }
        default:
            break;
        }
    }

    // Focus went elsewhere: nothing stays held that the window will never hear released.
    void ReleaseAll() {
        for (auto& f : _fingers)
            f.Released = true;
        _buttons = 0;
        _unseenDown = _pendingUp = 0;
    }

    void Read(RawInput& out) override {
        for (auto& f : _fingers) {
            if (f.Released && f.Seen) continue;
            out.Contacts.push_back({static_cast<int64_t>(f.Id), f.Position});
            f.Seen = true;
        }
        std::erase_if(_fingers, [](const Finger& f) { return f.Released; });
        out.MouseButtons = _buttons;
        _buttons &= ~_pendingUp;
        _pendingUp = _unseenDown = 0;
        out.MouseMoved = _mouseMoved;
        out.MousePosition = _mouse;
        _mouseMoved = false;
        out.Scroll = _scroll;
        _scroll = {0.0f, 0.0f};
    }

private:
    struct Finger {
        SDL_FingerID Id;
        glm::vec2 Position;
        bool Released = false;
        bool Seen = false;
    };
    static int ButtonIndex(uint8_t sdlButton) {
        switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
        }
    }
    glm::vec2 DrawableSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(_window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    glm::vec2 FromWindow(float x, float y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        glm::vec2 px = DrawableSize();
        float sx = ww > 0 ? px.x / ww : 1.0f, sy = wh > 0 ? px.y / wh : 1.0f;
        return {x * sx, px.y - y * sy};
    }

    SDL_Window* _window;
    std::vector<Finger> _fingers;
    uint32_t _buttons = 0, _unseenDown = 0, _pendingUp = 0;
    glm::vec2 _mouse{0.0f};
    bool _mouseMoved = false;
    glm::vec2 _scroll{0.0f};
};

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    if (!_stopped && _world && World::Exists() && &World::Current() == _world) Stop(*_world);
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::OpenWindow(World&, const AppConfig& config) {
    // The run loop handles SIGINT/SIGTERM itself; touches and clicks are told apart by us.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning("no display ({}): drawing off-screen instead", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        Log::Info("video driver '{}' has no display: drawing off-screen instead", driver);
        return false;
    }
    _window = SDL_CreateWindow("Skyvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.WindowWidth,
                               config.WindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Warning("no window ({}): drawing off-screen instead", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 90, 160);
    return true;
}

bool SdlPlatform::Start(World& world, const AppConfig& config) {
    _world = &world;
    _frameLimit = config.Frames.value_or(config.Headless ? Application::DEFAULT_HEADLESS_FRAMES : -1);
    _wantScreenshot = !config.Screenshot.empty();
    std::unique_ptr<RenderDevice> device;
    if (!config.Headless) {
        if (OpenWindow(world, config)) {
            device = RenderDevice::CreateForWindow(_window);
            if (!device) {
                SDL_DestroyWindow(_window);
                _window = nullptr;
            }
        }
        if (!_window) {
            _fallbackHeadless = true;
            if (_videoStarted) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                _videoStarted = false;
            }
            if (_frameLimit < 0) _frameLimit = Application::DEFAULT_HEADLESS_FRAMES;
            Log::Info("headless: {} frames of 1/60 s, drawn off-screen", _frameLimit);
        }
    }
    if (!device) device = RenderDevice::CreateOffscreen(OFFSCREEN_WIDTH, OFFSCREEN_HEIGHT);
    if (!device) return false;

    _render = world.AddSystem(std::make_unique<RenderSystem>(std::move(device)));
    if (!_window) _render->DrawEnabled = false; // until the frame the screenshot keeps
    _input = &InputSystem::Ensure(world);
    // Made here, not by the first canvas, so no system is added while systems are iterated.
    EventSystem::Ensure(world);
    // A window tries the sound device (and falls back to silence by itself when there is none).
    // Without one nobody listens: no device is opened and no clip decoded, sounds are only
    // kept track of.
    if (!world.GetSystem<AudioSystem>())
        world.AddSystem(
            std::make_unique<AudioSystem>(_window ? AudioSystem::Output::Device : AudioSystem::Output::None));
    if (_window) {
        _sdlInput = std::make_unique<SdlInput>(_window);
        _input->SetPlatformSource(_sdlInput.get());
        Log::Info("window {} x {} (F11: full screen)", config.WindowWidth, config.WindowHeight);
    }
    _lastFrame = SDL_GetPerformanceCounter();
    return true;
}

bool SdlPlatform::IsFullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::SetFullscreen(bool on) {
    if (!_window) return;
    if (on == IsFullscreen()) return;
    if (on) SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Some window managers (or none) leave the window at screen size: put the old size back.
    if (!on && _windowedW > 0) SDL_SetWindowSize(_window, _windowedW, _windowedH);
}

bool SdlPlatform::PumpEvents(World& world) {
    ++_framesPumped;
    if (!_window) {
        // Off-screen, nobody looks at a frame but the one the screenshot keeps: draw just that.
        if (_render)
            _render->DrawEnabled = _wantScreenshot && (_frameLimit < 0 || _framesPumped >= _frameLimit);
        // Asked for a window and got none: run like a headless run instead of forever.
        return !(_fallbackHeadless && _frameLimit >= 0 && _framesPumped > _frameLimit);
    }
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        open = HandleEvent(world, e) && open;
    return open;
}

bool SdlPlatform::HandleEvent(World& world, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (_sdlInput) _sdlInput->ReleaseAll();
            world.SendApplicationPause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            world.SendApplicationPause(false);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
        return true;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && _window) SetFullscreen(!IsFullscreen());
        return true;
    default:
        if (_sdlInput) _sdlInput->Handle(e);
        return true;
    }
}

float SdlPlatform::WaitFrame(World&) {
    if (!_window) return Application::HEADLESS_FRAME; // off-screen: fixed steps, no waiting
    int fps = Time::targetFrameRate();
    if (fps <= 0) fps = 60;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t period = static_cast<uint64_t>(freq / fps);
    uint64_t now = SDL_GetPerformanceCounter();
    // Frames fall due on a fixed beat so small oversleeps do not add up; after a stall the
    // beat starts again from now rather than rushing to catch up.
    if (_nextDue == 0 || now > _nextDue + period) _nextDue = std::max(now, _lastFrame + period);
    // Sleep most of the wait, then spin the last millisecond for an even pace.
    while (now < _nextDue) {
        double left = (_nextDue - now) / freq;
        if (left > 0.002) SDL_Delay(static_cast<uint32_t>((left - 0.001) * 1000.0));
        now = SDL_GetPerformanceCounter();
    }
    _nextDue += period;
    float elapsed = static_cast<float>((now - _lastFrame) / freq);
    _lastFrame = now;
    return elapsed;
}

bool SdlPlatform::SaveScreenshot(World& world, const std::string& file) {
    if (!_render || !_render->Device()) {
        Log::Error("--screenshot {}: nothing was drawn", file);
        return false;
    }
    RenderDevice& device = *_render->Device();
    if (device.IsOffscreen()) {
        // The run ended before its last frame (quit early): draw the world as it stands.
        if (_render->DrawnFrame() != world.GetTime().FrameCount) _render->DrawFrame(world, device);
        return device.SavePng(file);
    }
    // A window's back buffer is not kept after it is shown: draw the frame again off-screen.
    auto offscreen = RenderDevice::CreateOffscreen(device.Width(), device.Height());
    if (!offscreen) return false;
    _render->DrawFrame(world, *offscreen);
    return offscreen->SavePng(file);
}

void SdlPlatform::Stop(World&) {
    if (_stopped) return;
    _stopped = true;
    Vibration::Shutdown();
    // The renderer goes before its window.
    if (_render) _render->SetDevice(nullptr);
    if (_input) _input->SetPlatformSource(nullptr);
    _render = nullptr;
    _input = nullptr;
    _sdlInput.reset();
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

} // namespace engine
