#pragma once
// A call a few seconds of game time from now that outlives the object asking for it: a closed
// dialog still restores the advert layout half a second after it went (a routine on the dialog
// would stop with it).
#include "engine/Tweens.h"

#include <functional>

namespace ui {
// `unscaled`: counts real seconds, so it also runs out while the game stands still.
inline void Later(float seconds, std::function<void()> call, bool unscaled = false) {
    engine::Tweens::Number(0.0f, 1.0f, seconds, [](float) {})
        .SetUnscaled(unscaled)
        .OnComplete(std::move(call));
}
} // namespace ui
