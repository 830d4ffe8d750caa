/*
 * Looks up the circle trigger on creation and remembers its authored radius, so later resizes can
 * start from that value instead of compounding.
 */
#include "combat/Magnet.h"

#include "engine/CircleCollider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(Magnet);

void Magnet::Awake() {
    MagnetCollider = GetComponent<engine::CircleCollider2D>();
    if (engine::CircleCollider2D* circle = MagnetCollider.Get()) _baseRange = circle->Radius;
}

void Magnet::InitMagnetRange(float range) {
    if (engine::CircleCollider2D* circle = MagnetCollider.Get()) circle->Radius = range;
}
