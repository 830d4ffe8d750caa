#include "engine/SdlPlatform.h"

#include "engine/AudioSystem.h"
#include "engine/Vibration.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

#include "engine/InputSource.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Registers a factory and creates nothing yet: the platform is made when the factory is called.
void InstallSdlPlatform() {
    Application::SetPlatformFactory([] { return std::make_unique<SdlPlatform>(); });
}

namespace {
// SDL's own messages join our log: its chatter at debug, its warnings and errors as such.
void SdlLogLine(void*, int, SDL_LogPriority priority, const char* message) {
    // SDL priorities rise with severity, so this branch takes critical messages too, and info ends
    // up at debug with the rest.
    if (priority >= SDL_LOG_PRIORITY_ERROR)
        Log::Error("SDL: {}", message);
    else if (priority == SDL_LOG_PRIORITY_WARN)
        Log::Warning("SDL: {}", message);
    else
        Log::Debug("SDL: {}", message);
}

// Without a current event system the command is dropped.
void SendNav(EventSystem::NavCommand command) {
    if (EventSystem* es = EventSystem::Current()) es->Navigate(command);
}

// Arrow keys and WASD: a steering direction and a focus move.
bool KeyDirection(SDL_Keycode key, SteerInput::Direction& d, EventSystem::NavCommand& nav) {
    // d and nav are written just when the result is true. Callers pass them uninitialised and must
    // not read them after false.
    switch (key) {
    case SDLK_UP:
    case SDLK_w:
        d = SteerInput::Up, nav = EventSystem::NavCommand::Up;
        return true;
    case SDLK_DOWN:
    case SDLK_s:
        d = SteerInput::Down, nav = EventSystem::NavCommand::Down;
        return true;
    case SDLK_LEFT:
    case SDLK_a:
        d = SteerInput::Left, nav = EventSystem::NavCommand::Left;
        return true;
    case SDLK_RIGHT:
    case SDLK_d:
        d = SteerInput::Right, nav = EventSystem::NavCommand::Right;
        return true;
    default:
        return false;
    }
}

// Same contract as KeyDirection, for the D-pad: both outputs are set on true and left untouched on
// false.
bool PadDirection(uint8_t button, SteerInput::Direction& d, EventSystem::NavCommand& nav) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        d = SteerInput::Up, nav = EventSystem::NavCommand::Up;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        d = SteerInput::Down, nav = EventSystem::NavCommand::Down;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        d = SteerInput::Left, nav = EventSystem::NavCommand::Left;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        d = SteerInput::Right, nav = EventSystem::NavCommand::Right;
        return true;
    default:
        return false;
    }
}
} // namespace

// Mouse and fingers from SDL events, in screen pixels (y up) of the window's drawable area.
class SdlPlatform::SdlInput : public InputSource {
public:
    explicit SdlInput(SDL_Window* window) : _window(window) {}

    // Any number of events may arrive between two Reads, so this gathers state instead of passing
    // events on. Positions are converted at once, with the window size of that moment.
    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can repeat a touch as a mouse event. Letting it through would count one finger
            // twice, as a contact and as the mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            _mouse = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            _mouseMoved = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = ButtonIndex(e.button.button);
            // Buttons without an index stop here, before the shift below, which is undefined for a
            // negative count.
            if (b < 0) return;
            _mouse = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            _mouseMoved = true;
            uint32_t bit = 1u << b;
            // Trace of a quick left click between two Reads: down sets _buttons and _unseenDown to
            // 1, up finds the unseen bit and sets _pendingUp to 1 while _buttons stays 1. The next
            // Read reports 1 and then clears it, so the one after reports 0. A new press cancels a
            // pending release, so down, up, down within one frame stays held.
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
            // SDL gives finger positions as fractions from the top left. On a 720 x 1280 surface
            // (0.5, 0.25) becomes (360, 960) with y up.
            glm::vec2 p{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
            // Released entries are skipped because an id may come back before the next Read: the
            // new touch then gets its own entry instead of reviving the old one.
            auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) {
                return f.Id == e.tfinger.fingerId && !f.Released;
            });
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already on the screen is ignored, and so is motion or
                // release of an unknown one. A finger let go by ReleaseAll therefore stays silent
                // until it touches again.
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
        // Fingers are marked and not erased, so one that no Read has reported yet is still
        // reported once; Read then removes it.
        for (auto& f : _fingers)
            f.Released = true;
        _buttons = 0;
        _unseenDown = _pendingUp = 0;
    }

    // Fills out with the state since the previous Read and resets what counts per frame. Calling
    // it twice in one frame would leave the second caller without scroll, movement and short
    // clicks.
    void Read(RawInput& out) override {
        for (auto& f : _fingers) {
            // A lifted finger shows by its absence from Contacts. One that came and went between
            // two Reads has not been seen, so it is listed this once and is gone the next time.
            if (f.Released && f.Seen) continue;
            out.Contacts.push_back({static_cast<int64_t>(f.Id), f.Position});
            f.Seen = true;
        }
        std::erase_if(_fingers, [](const Finger& f) { return f.Released; });
        // The copy comes before the pending releases are applied; the other way round a click
        // shorter than a frame would be lost.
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
        // Set once Read has listed the finger in Contacts.
        bool Seen = false;
    };
    // The order differs from SDL's, which counts left, middle, right: here right is 1 and middle
    // is 2, giving the bits 1, 2 and 4 for left, right and middle.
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
    // Mouse events come in window points from the top left, which differ from pixels on
    // high-density displays. In a 450 x 800 window with 900 x 1600 pixels the scale is 2, so (100,
    // 200) becomes (200, 1200). A window side of zero uses scale 1 to avoid dividing by it.
    glm::vec2 FromWindow(float x, float y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        glm::vec2 px = DrawableSize();
        float sx = ww > 0 ? px.x / ww : 1.0f, sy = wh > 0 ? px.y / wh : 1.0f;
        return {x * sx, px.y - y * sy};
    }

    SDL_Window* _window;
    std::vector<Finger> _fingers;
    // Bit masks indexed by ButtonIndex: what Read will report, what was pressed since the last
    // Read, and what was also released since then and must be cleared after the next one.
    uint32_t _buttons = 0, _unseenDown = 0, _pendingUp = 0;
    glm::vec2 _mouse{0.0f};
    bool _mouseMoved = false;
    glm::vec2 _scroll{0.0f};
};

// Defined here, where SdlInput is a complete type, because the header just declares it and the
// unique_ptr member needs to be able to destroy it.
SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    // Stop works through pointers to systems the world owns, so it runs only if that same world is
    // still the current one. After a Stop the lines below find nothing left to do.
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
    SDL_LogSetOutputFunction(&SdlLogLine, nullptr);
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
    // The size of the last run unless one was asked for.
    int width = config.WindowWidth, height = config.WindowHeight;
    WindowMemory memory;
#ifdef __EMSCRIPTEN__
    // A page's canvas is as large as the page makes it (its style fills the viewport), and
    // follows it when the viewport turns or resizes.
    const bool remembered = false;
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW >= 1 &&
        cssH >= 1 && !config.WindowSizeGiven)
        width = static_cast<int>(cssW), height = static_cast<int>(cssH);
#else
    const bool remembered = !config.WindowSizeGiven && LoadWindowMemory(config.DataDir, memory);
    if (remembered) width = memory.Width, height = memory.Height;
#endif
    _window = SDL_CreateWindow("Skyvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Warning("no window ({}): drawing off-screen instead", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 90, 160);
    if (remembered && memory.Fullscreen) SetFullscreen(true);
    return true;
}

bool SdlPlatform::Start(World& world, const AppConfig& config) {
    _world = &world;
    _dataDir = config.DataDir;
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
    _input->SetSteerSource(&_steer);
    // Made here, not by the first canvas, so no system is added while systems are iterated.
    EventSystem::Ensure(world);
    // A window tries the sound device (and falls back to silence by itself when there is none).
    // Without one nobody listens: no device is opened and no clip decoded, sounds are only
    // kept track of.
    // SKYVANE_AUDIO_CAPTURE=FILE mixes an off-screen run into a file (SDL's disk driver), for
    // measuring the mix; the disk driver takes the sound at the pace of real time, so such a run
    // keeps its frames to real time too (still fixed 1/60 s steps, so it plays as any other).
    const char* capture = _window ? nullptr : std::getenv("SKYVANE_AUDIO_CAPTURE");
    if (capture && *capture) {
        AudioSystem::SetCaptureFile(capture);
        _paceHeadless = true;
        Log::Info("headless: the mix goes to {}, frames at the pace of real time", capture);
    }
    if (!world.GetSystem<AudioSystem>())
        world.AddSystem(std::make_unique<AudioSystem>(_window         ? AudioSystem::Output::Device
                                                      : _paceHeadless ? AudioSystem::Output::File
                                                                      : AudioSystem::Output::None));
    if (_window) {
        _sdlInput = std::make_unique<SdlInput>(_window);
        _input->SetPlatformSource(_sdlInput.get());
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        Log::Info("window {} x {}{} (F11: full screen)", w, h, IsFullscreen() ? ", full screen" : "");
        EnableControllers();
    }
    _lastFrame = SDL_GetPerformanceCounter();
    return true;
}

bool SdlPlatform::IsFullscreen() const {
    // The desktop flag contains the bit of ordinary full screen, so either mode counts.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::SetFullscreen(bool on) {
    if (!_window) return;
    // Also protects the stored size: turning full screen on twice would otherwise save the
    // full-screen size as the windowed one.
    if (on == IsFullscreen()) return;
    if (on) SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Some window managers (or none) leave the window at screen size: put the old size back.
    if (!on && _windowedW > 0) SDL_SetWindowSize(_window, _windowedW, _windowedH);
}

bool SdlPlatform::PumpEvents(World& world) {
    // Counted from 1. With a limit of 600 and a screenshot wanted, drawing is on from call 600,
    // and in a fallback run call 601 returns false. Without a limit any frame could be the last,
    // so each is drawn.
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
    // HandleEvent stands first in the && so that events queued behind a quit are still handled,
    // and one quit keeps the result false.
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
            _steer.ReleaseAll();
            world.SendApplicationPause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            world.SendApplicationPause(false);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
#ifdef __EMSCRIPTEN__
        // A phone hides a page (another app, the screen off) without taking its focus first.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
            if (_sdlInput) _sdlInput->ReleaseAll();
            _steer.ReleaseAll();
            world.SendApplicationPause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_SHOWN) {
            world.SendApplicationPause(false);
        }
#endif
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(world, e);
        return true;
    case SDL_TEXTINPUT:
        InputField::Type(e.text.text);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        HandleController(world, e);
        return true;
    default:
        if (_sdlInput) _sdlInput->Handle(e);
        return true;
    }
}

void SdlPlatform::HandleKey(World& world, const SDL_Event& e) {
    const SDL_Keycode key = e.key.keysym.sym;
    const bool down = e.type == SDL_KEYDOWN;
    if (key == SDLK_F9) {
        if (down && !e.key.repeat && world.OnReportKey) world.OnReportKey();
        return;
    }
    if (key == SDLK_F11) {
        if (down && !e.key.repeat && _window) SetFullscreen(!IsFullscreen());
        return;
    }
    // While a text field has the focus the keys are its own: no steering, no navigation.
    if (InputField::Focused()) {
        if (!down) return;
        if (key == SDLK_BACKSPACE) InputField::Backspace();
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !e.key.repeat) InputField::Submit();
        if (key == SDLK_ESCAPE && !e.key.repeat) {
            // Leaving the field is not all: Escape goes on to close its dialog, as it would
            // without the field (one press, not two).
            InputField::Focused()->Blur();
            SendNav(EventSystem::NavCommand::Cancel);
        }
        return;
    }
    SteerInput::Direction d;
    EventSystem::NavCommand nav;
    if (KeyDirection(key, d, nav)) {
        _steer.SetKey(d, down);
        if (down) SendNav(nav); // held keys repeat: the focus walks on
        return;
    }
    if (!down || e.key.repeat) return;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE)
        SendNav(EventSystem::NavCommand::Submit);
    else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        SendNav(EventSystem::NavCommand::Cancel);
}

bool SdlPlatform::EnableControllers() {
    // SDL counts subsystem starts, so the flag pairs one start with the one quit in Stop, however
    // often this is called.
    if (_controllersStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("no game controllers ({})", SDL_GetError());
        return false;
    }
    _controllersStarted = true;
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events too.
    return true;
}

void SdlPlatform::HandleController(World&, const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, which is a device index to open; for a removed one below it is an
        // instance id, hence the different lookup there.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::Warning("game controller {} cannot be opened: {}", e.cdevice.which, SDL_GetError());
            return;
        }
        // Opening an open controller returns the same pointer and raises its use count. The extra
        // close lowers it again, so the single close at removal is enough.
        if (std::find(_controllers.begin(), _controllers.end(), pad) != _controllers.end()) {
            SDL_GameControllerClose(pad); // announced twice: the open one stays
            return;
        }
        _controllers.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        Log::Info("game controller connected: {}", name ? name : "(unnamed)");
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
        auto it = std::find(_controllers.begin(), _controllers.end(), pad);
        if (!pad || it == _controllers.end()) return;
        _controllers.erase(it);
        SDL_GameControllerClose(pad);
        // An unplugged pad sends no button releases, so steering it still held has to be let go
        // here.
        _steer.ReleaseAll();
        Log::Info("game controller disconnected");
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        SteerInput::Direction d;
        EventSystem::NavCommand nav;
        if (PadDirection(e.cbutton.button, d, nav)) {
            _steer.SetPad(d, down);
            if (down) SendNav(nav);
            return;
        }
        if (!down) return;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
            SendNav(EventSystem::NavCommand::Submit);
        else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START ||
                 e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                 e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
            SendNav(EventSystem::NavCommand::Cancel);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // An event carries one axis, but the stick is set as a whole, so a change in X or Y reads
        // both current values below.
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which);
        if (!pad) return;
        auto axis = [pad](SDL_GameControllerAxis a) {
            // The raw range is -32768 to 32767, so the lowest value divides to slightly below -1
            // and is clamped.
            return std::clamp(SDL_GameControllerGetAxis(pad, a) / 32767.0f, -1.0f, 1.0f);
        };
        // SDL's Y axis grows downwards; negating it makes up positive.
        glm::vec2 stick{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
        _steer.SetStick(stick);
        // The stick moves the focus once each time it is pushed well over in a direction.
        constexpr float PUSHED = 0.6f, BACK = 0.3f;
        const std::pair<SteerInput::Direction, EventSystem::NavCommand> dirs[] = {
            {SteerInput::Up, EventSystem::NavCommand::Up},
            {SteerInput::Down, EventSystem::NavCommand::Down},
            {SteerInput::Left, EventSystem::NavCommand::Left},
            {SteerInput::Right, EventSystem::NavCommand::Right}};
        // Two thresholds keep a trembling stick from moving the focus repeatedly. Values of 0.7,
        // 0.5, 0.7 send one command, because 0.5 is not below 0.3 and the bit stays set; after 0.2
        // the next 0.7 sends another. Directions are tested one by one, so a diagonal such as
        // (0.7, 0.7) sends both up and right. The bit operations need a separate bit for each
        // direction.
        for (auto [d, nav] : dirs) {
            float v = d == SteerInput::Up     ? stick.y
                      : d == SteerInput::Down ? -stick.y
                      : d == SteerInput::Left ? -stick.x
                                              : stick.x;
            if (v > PUSHED && !(_stickNav & d)) {
                _stickNav |= d;
                SendNav(nav);
            } else if (v < BACK) {
                _stickNav &= ~d;
            }
        }
        return;
    }
    default:
        return;
    }
}

// out is written only on success, so a missing, malformed or out-of-range file leaves the caller's
// values alone.
bool SdlPlatform::LoadWindowMemory(const std::filesystem::path& dataDir, WindowMemory& out) {
    if (dataDir.empty()) return false;
    std::ifstream in(dataDir / WINDOW_FILE);
    if (!in) return false;
    // With exceptions switched off, bad JSON gives a discarded value, which fails the object test
    // below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return false;
    auto width = j.find("Width"), height = j.find("Height"), full = j.find("Fullscreen");
    // Types are checked first because get would throw on a value such as a string. A missing or
    // wrong Fullscreen, in contrast, just counts as false.
    if (width == j.end() || height == j.end() || !width->is_number_integer() || !height->is_number_integer())
        return false;
    WindowMemory m;
    m.Width = width->get<int>();
    m.Height = height->get<int>();
    m.Fullscreen = full != j.end() && full->is_boolean() && full->get<bool>();
    if (m.Width < 90 || m.Height < 160 || m.Width > 16384 || m.Height > 16384) return false;
    out = m;
    return true;
}

// Writes a temporary file beside the real one and renames it over it, so a failed write leaves the
// last good file in place.
bool SdlPlatform::SaveWindowMemory(const std::filesystem::path& dataDir, const WindowMemory& memory) {
    if (dataDir.empty()) return false;
    std::error_code ec;
    // The error code is not looked at here: if the directory could not be made, opening the file
    // below fails and returns false.
    std::filesystem::create_directories(dataDir, ec);
    const auto file = dataDir / WINDOW_FILE;
    auto temp = file;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, which some systems refuse for
        // an open file.
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"Width", memory.Width},
                              {"Height", memory.Height},
                              {"Fullscreen", memory.Fullscreen}}
                   .dump()
            << "\n";
        // Buffered data may fail only when it reaches the disk; flushing brings such an error out
        // before the state is tested.
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

void SdlPlatform::RememberWindow() {
    if (!_window) return;
    WindowMemory m;
    m.Fullscreen = IsFullscreen();
    if (m.Fullscreen && _windowedW > 0) {
        m.Width = _windowedW;
        m.Height = _windowedH;
    } else {
        SDL_GetWindowSize(_window, &m.Width, &m.Height);
    }
    if (!SaveWindowMemory(_dataDir, m))
        Log::Warning("window size not remembered: {} cannot be written", WINDOW_FILE);
}

#ifdef __EMSCRIPTEN__
namespace {
struct HandedOver {
    std::function<bool()> Frame;
    std::function<void()> End;
};
void BrowserFrame(void* arg) {
    auto* run = static_cast<HandedOver*>(arg);
    if (run->Frame()) {
        // The page reads this to know the game is drawing (tests, the loading cover).
        EM_ASM(Module.skyvaneFrames = (Module.skyvaneFrames || 0) + 1;);
        return;
    }
    emscripten_cancel_main_loop();
    run->End();
    EM_ASM(if (Module.skyvaneEnded) Module.skyvaneEnded(););
    delete run;
}
} // namespace
#endif

bool SdlPlatform::HandOverFrames(std::function<bool()> frame, std::function<void()> end) {
#ifdef __EMSCRIPTEN__
    if (!_window) return false;
    // The browser calls each frame from its display callback (0: at the display's rate);
    // this call does not return, and the caller's frame stays as it is for the callbacks.
    emscripten_set_main_loop_arg(&BrowserFrame, new HandedOver{std::move(frame), std::move(end)}, 0, 1);
    return true;
#else
    (void)frame, (void)end;
    return false;
#endif
}

float SdlPlatform::WaitFrame([[maybe_unused]] World& world) {
    if (!_window && !_paceHeadless) return Application::HEADLESS_FRAME; // off-screen: fixed steps, no waiting
#ifdef __EMSCRIPTEN__
    if (_window) {
        // The page can tell which scene is open (the browser test follows the game with it).
        if (const std::string& scene = world.ActiveScene().Name(); scene != _shownScene) {
            _shownScene = scene;
            EM_ASM(
                {
                    Module.skyvaneScene = UTF8ToString($0);
                    (Module.skyvaneScenes = Module.skyvaneScenes || []).push(Module.skyvaneScene);
                },
                scene.c_str());
        }
        // The browser paces the frames: the frame is as long as it really was.
        const uint64_t now = SDL_GetPerformanceCounter();
        const float elapsed =
            static_cast<float>((now - _lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency()));
        _lastFrame = now;
        return elapsed;
    }
#endif
    int fps = Time::targetFrameRate();
    if (fps <= 0) fps = 60;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t period = static_cast<uint64_t>(freq / fps);
    uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t workEnd = now;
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
    if (_lastFrame != 0) CountFrame(elapsed, static_cast<float>((workEnd - _lastFrame) / freq));
    _lastFrame = now;
    return _window ? elapsed : Application::HEADLESS_FRAME;
}

void SdlPlatform::CountFrame(float length, float work) {
    // Once a second with --verbose: the frame rate and the worst frame, so a slow spot shows.
    FrameStats& st = _frameStats;
    ++st.Frames;
    st.Seconds += length;
    st.Work += work;
    st.WorstLength = std::max(st.WorstLength, length);
    st.WorstWork = std::max(st.WorstWork, work);
    if (st.Seconds < 1.0f) return;
    Log::Debug("{:.1f} fps, worst frame {:.1f} ms; the game's own work {:.1f} ms a frame, {:.1f} ms at most",
               st.Frames / st.Seconds, st.WorstLength * 1000.0f, st.Work * 1000.0f / st.Frames,
               st.WorstWork * 1000.0f);
    st = FrameStats();
}

// Must run before Stop, which clears _render; afterwards this logs an error and returns false.
bool SdlPlatform::SaveScreenshot(World& world, const std::string& file) {
    if (!_render || !_render->Device()) {
        Log::Error("--screenshot {}: nothing was drawn", file);
        return false;
    }
    RenderDevice& device = *_render->Device();
    // The off-screen surface still holds the last drawn frame, so drawing again is needed only
    // when that is not the current one.
    if (device.IsOffscreen()) {
        // The run ended before its last frame (quit early): draw the world as it stands.
        if (_render->DrawnFrame() != world.GetTime().FrameCount) _render->DrawFrame(world, device);
        return device.SavePng(file);
    }
    // A window's back buffer is not kept after it is shown: draw the frame again off-screen.
    auto offscreen = RenderDevice::CreateOffscreen(device.Width(), device.Height());
    if (!offscreen) return false;
    // Draws into the temporary device passed in, at the window's pixel size, and leaves the
    // renderer's own device in place.
    _render->DrawFrame(world, *offscreen);
    return offscreen->SavePng(file);
}

void SdlPlatform::Stop(World&) {
    if (_stopped) return;
    _stopped = true;
    Vibration::Shutdown();
    // The renderer goes before its window.
    if (_render) _render->SetDevice(nullptr);
    if (_input) {
        _input->SetPlatformSource(nullptr);
        _input->SetSteerSource(nullptr);
    }
    _render = nullptr;
    _input = nullptr;
    _sdlInput.reset();
    for (SDL_GameController* pad : _controllers)
        SDL_GameControllerClose(pad);
    _controllers.clear();
    if (_controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _controllersStarted = false;
#ifndef __EMSCRIPTEN__
    RememberWindow();
#endif
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

} // namespace engine
