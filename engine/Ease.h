#pragma once
// Easing curves for tweens: map the linear progress t in [0, 1] to the eased progress.
// Every curve starts at 0 and ends at 1; the back and elastic curves overshoot on the way.
#include "engine/Fields.h"

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    InQuart,
    OutQuart,
    InOutQuart,
};

// What a tween uses when no ease is set: a gentle slow-down at the end.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The eased progress for `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

} // namespace engine

SKYVANE_ENUM_NAMES(engine::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
                   "InOutCubic", "InSine", "OutSine", "InOutSine", "InExpo", "OutExpo", "InOutExpo", "InBack",
                   "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce", "InElastic", "OutElastic",
                   "InOutElastic", "InQuart", "OutQuart", "InOutQuart");
