#pragma once
// The drone's bubble round the fighter (tag "BulletproofShield"): enemy shots that touch it
// wear down its points instead of the fighter; at 0 the drone leaves.
#include "combat/IngameObject.h"
#include "engine/Ref.h"

class Drone;

class BulletproofShield : public IngameObject {
    SKYVANE_COMPONENT(BulletproofShield)
public:
    using IngameObject::OnHit;

    float Shield = 0; // remaining points, set by the drone
    engine::Ref<Drone> Parent;

    void OnHit(float damage, bool isImpact) override;
    void Visit(engine::FieldVisitor& v) override;
};
