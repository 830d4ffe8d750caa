/*
 * Reads and writes go straight to the current world's TimeState; nothing is kept here, so a change
 * of world changes the clocks and settings callers see.
 */
#include "engine/Time.h"

#include "engine/World.h"

#include <algorithm>

namespace engine {

float Time::timeScale() {
    return World::Current().GetTime().TimeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are raised to 0; a NaN also becomes 0, since std::max keeps its first
    // argument when the comparison fails.
    World::Current().GetTime().TimeScale = std::max(0.0f, scale);
}
float Time::deltaTime() {
    return World::Current().GetTime().DeltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().GetTime().UnscaledDeltaTime;
}
double Time::time() {
    return World::Current().GetTime().Time;
}
double Time::unscaledTime() {
    return World::Current().GetTime().UnscaledTime;
}
float Time::fixedDeltaTime() {
    return World::Current().GetTime().FixedDeltaTime;
}
int64_t Time::frameCount() {
    return World::Current().GetTime().FrameCount;
}
int Time::targetFrameRate() {
    return World::Current().GetTime().TargetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().GetTime().TargetFrameRate = fps;
}

} // namespace engine
