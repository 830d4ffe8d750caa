#pragma once
// Runs every live tween once a frame, after routines.
#include "engine/Object.h"

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    void Update(float scaledDelta, float unscaledDelta);
    // Ends every tween bound to this object (its target died or a caller asked).
    void KillTarget(Handle target, bool complete = false);
};

} // namespace engine
