/*
 * Starts one endless scale tween at Start; ScaleTo and TimeScale are read once, so later changes
 * have no effect.
 */
#include "combat/YoyoScaleObject.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

SKYVANE_REGISTER_COMPONENT(YoyoScaleObject);

void YoyoScaleObject::Start() {
    engine::Tweens::Scale(transform(), glm::vec3(ScaleTo, ScaleTo, 0.0f), TimeScale)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
