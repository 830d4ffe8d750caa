/*
 * Starts one endless tween for each wing image when the component starts; opposite signs on the
 * left and right wings make each pair mirror the other.
 */
#include "combat/WingEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"

SKYVANE_REGISTER_COMPONENT(WingEffect);

namespace {
void Swing(const engine::Ref<engine::Image>& wing, float degrees) {
    // An unassigned wing is skipped, so the others still swing.
    if (engine::Image* w = wing.Get())
        engine::Tweens::LocalRotate(w->transform(), degrees, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}
} // namespace

void WingEffect::Start() {
    Swing(WingL1, 5.0f);
    Swing(WingR1, -5.0f);
    Swing(WingL2, 15.0f);
    Swing(WingR2, -15.0f);
}

void WingEffect::Visit(engine::FieldVisitor& v) {
    v.Field("WingL1", WingL1);
    v.Field("WingL2", WingL2);
    v.Field("WingR1", WingR1);
    v.Field("WingR2", WingR2);
}
