/*
 * Plays a rumble pattern on game controllers, and on haptic devices only when no controller
 * rumbled. Play starts the SDL subsystems when first needed and brings the set of open controllers
 * up to date on each call, so plugging and unplugging needs no event handling. One shared Devices
 * object holds what was opened; Shutdown closes it all and resets the state, after which Play can
 * start over.
 */
#include "engine/Vibration.h"

#include "engine/Application.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct Devices {
    // Only the subsystems started here, so Shutdown leaves alone those that were already running.
    Uint32 StartedSubsystems = 0;
    // Set before the attempt, so a failed start is not repeated on each Play until Shutdown clears
    // it.
    bool Tried = false;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> Controllers;
    std::vector<SDL_Haptic*> Haptics; // by haptic index; null when it cannot rumble
};

Devices& State() {
    static Devices devices;
    return devices;
}

bool Start(Devices& d) {
    if (!d.Tried) {
        d.Tried = true;
        // Haptics are optional: a build or a machine without them still rumbles controllers.
        for (Uint32 sub : {Uint32(SDL_INIT_GAMECONTROLLER), Uint32(SDL_INIT_HAPTIC)})
            if (!SDL_WasInit(sub) && SDL_InitSubSystem(sub) == 0) d.StartedSubsystems |= sub;
    }
    return SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_WasInit(SDL_INIT_HAPTIC);
}

// Clamps before scaling, since a larger value would not fit SDL's 16-bit range: 0.4 gives 26214, 1
// gives 65535.
Uint16 Strength(float v) {
    return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF);
}

int RumbleControllers(Devices& d, const Vibration::Pattern& p) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
    // Forget unplugged controllers, open new ones.
    for (auto it = d.Controllers.begin(); it != d.Controllers.end();) {
        if (SDL_GameControllerGetAttached(it->second)) {
            ++it;
        } else {
            SDL_GameControllerClose(it->second);
            it = d.Controllers.erase(it);
        }
    }
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // Device indexes shift as devices come and go, so the instance id is the key; one already
        // in the map is not opened twice.
        if (id < 0 || d.Controllers.count(id)) continue;
        if (SDL_GameController* gc = SDL_GameControllerOpen(i)) d.Controllers[id] = gc;
    }
    int rumbled = 0;
    for (auto& [id, gc] : d.Controllers)
        rumbled += SDL_GameControllerRumble(gc, Strength(p.Low), Strength(p.High), p.Milliseconds) == 0;
    return rumbled;
}

int RumbleHaptics(Devices& d, const Vibration::Pattern& p) {
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) return 0;
    int n = SDL_NumHaptics();
    // Slots are filled only when the device count grows; a slot still null is tried again then.
    if (n > static_cast<int>(d.Haptics.size())) {
        d.Haptics.resize(n, nullptr);
        for (int i = 0; i < n; ++i) {
            if (d.Haptics[i] || SDL_HapticOpened(i)) continue;
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (h && (!SDL_HapticRumbleSupported(h) || SDL_HapticRumbleInit(h) != 0)) {
                SDL_HapticClose(h);
                h = nullptr;
            }
            d.Haptics[i] = h;
        }
    }
    int rumbled = 0;
    // A haptic rumble takes one strength, so the stronger motor decides: 0.4 and 0.6 play at 0.6.
    // A null slot adds 0.
    for (SDL_Haptic* h : d.Haptics)
        rumbled += h && SDL_HapticRumblePlay(h, std::max(p.Low, p.High), p.Milliseconds) == 0;
    return rumbled;
}

} // namespace

int Vibration::Play(const Pattern& pattern) {
    // Headless runs (bots, screenshots) never touch the devices.
    if (Application* app = Application::Current(); app && app->Config().Headless) return 0;
    Devices& d = State();
    if (!Start(d)) return 0;
    int rumbled = RumbleControllers(d, pattern);
    // A controller's motors already say it; haptics are for devices without one (phones).
    return rumbled > 0 ? rumbled : RumbleHaptics(d, pattern);
}

void Vibration::Shutdown() {
    Devices& d = State();
    // Handles are closed while their subsystems still run; quitting those comes after.
    for (auto& [id, gc] : d.Controllers)
        SDL_GameControllerClose(gc);
    for (SDL_Haptic* h : d.Haptics)
        if (h) SDL_HapticClose(h);
    d.Controllers.clear();
    d.Haptics.clear();
    if (d.StartedSubsystems) SDL_QuitSubSystem(d.StartedSubsystems);
    d.StartedSubsystems = 0;
    d.Tried = false;
}

} // namespace engine
