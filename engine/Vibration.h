#pragma once
// The phone's vibration, as the game asks for it: a short buzz and a heavy-impact pulse.
// Mapped to SDL's rumble: game controllers that can rumble, otherwise haptic devices (a
// phone's vibrator is one). Without such a device, and in headless runs, nothing happens.
#include <cstdint>

namespace engine {

class Vibration {
public:
    // Motor strengths 0..1 (low- and high-frequency) and how long.
    struct Pattern {
        float Low;
        float High;
        uint32_t Milliseconds;
    };
    static constexpr Pattern SHORT{0.4f, 0.6f, 150};
    static constexpr Pattern HEAVY_PULSE{1.0f, 1.0f, 60};

    // Each returns how many devices rumbled (0 when none can).
    static int Short() { return Play(SHORT); }
    static int HeavyPulse() { return Play(HEAVY_PULSE); }
    static int Play(const Pattern& pattern);

    // Closes the devices opened for rumble and the SDL subsystems started for them.
    static void Shutdown();
};

} // namespace engine
