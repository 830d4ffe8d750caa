#pragma once
// The frame step that bullets and bomb rockets share: speed and age.
#include <algorithm>
#include <cmath>

namespace ShotFlight {

// The speed after `dt` seconds of acceleration `accel`, kept between `min` and `max`. An unset
// top speed (0) puts no limit on it; a top below the bottom is the bottom.
inline float NextSpeed(float speed, float accel, float min, float max, float dt) {
    const float top = max > 0.0f ? std::max(max, min) : INFINITY;
    return std::clamp(speed + accel * dt, std::min(min, top), top);
}

// One frame: the speed moves on as NextSpeed says and the shot ages by `dt`. True when it
// has now outlived `timeAlive`.
inline bool Step(float& speed, float& timeLife, float timeAlive, float accel, float min, float max,
                 float dt) {
    speed = NextSpeed(speed, accel, min, max, dt);
    timeLife += dt;
    return timeLife > timeAlive;
}

} // namespace ShotFlight
