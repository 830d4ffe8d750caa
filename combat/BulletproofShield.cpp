#include "combat/BulletproofShield.h"

#include "combat/Drone.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(BulletproofShield);

void BulletproofShield::OnHit(float damage, bool) {
    if (IsDead) return;
    Shield -= damage;
    if (Shield > 0.0f) return;
    // Broken: later shots of the same frame must not dismiss the drone again.
    IsDead = true;
    if (Drone* drone = Parent.Get()) {
        drone->IsDead = true;
        drone->Dismiss();
    }
}

void BulletproofShield::Visit(engine::FieldVisitor& v) {
    IngameObject::Visit(v);
    v.Field("Shield", Shield);
    v.Field("Parent", Parent);
}
