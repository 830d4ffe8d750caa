/*
 * Passes the settings only plain tweens have to the manager, by tween id.
 */
#include "engine/Tween.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    return Apply([&](TweenManager& m) { m.SetEase(_id, ease); });
}

Tween& Tween::SetRelative(bool relative) {
    return Apply([&](TweenManager& m) { m.SetRelative(_id, relative); });
}

} // namespace engine
