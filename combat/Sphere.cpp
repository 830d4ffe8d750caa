/*
 * Turns the first entry of MainParts about its Z axis each frame, scaled by frame time; an empty
 * list or lost part skips the turn.
 */
#include "combat/Sphere.h"

#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

SKYVANE_REGISTER_COMPONENT(Sphere);

void Sphere::Update() {
    if (MainParts.empty()) return;
    if (MainPart* part = MainParts[0].Get())
        part->transform().RotateZ(SpeedRotate * engine::Time::deltaTime());
}

void Sphere::Visit(engine::FieldVisitor& v) {
    Enemy::Visit(v);
    v.Field("SpeedRotate", SpeedRotate);
}
