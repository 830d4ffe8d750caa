#pragma once
// Game time: a global time scale, scaled and unscaled frame times and clocks, the fixed
// physics step and the frame count. Read through the static accessors anywhere.
#include <cstdint>

namespace engine {

struct TimeState {
    float TimeScale = 1.0f;
    float DeltaTime = 0.0f;         // scaled length of this frame
    float UnscaledDeltaTime = 0.0f; // real length of this frame
    double Time = 0.0;              // scaled clock, stands still at scale 0
    double UnscaledTime = 0.0;      // real clock since start
    float FixedDeltaTime = 0.02f;
    int TargetFrameRate = 60;
    int64_t FrameCount = 0;
    float MaximumDeltaTime = 1.0f / 3.0f; // a long stall does not become one giant step
};

class Time {
public:
    static float timeScale();
    static void SetTimeScale(float scale);
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace engine
