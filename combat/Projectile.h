#pragma once
// Marks an object as a projectile; it has no behaviour of its own.
#include "engine/Component.h"

class Projectile : public engine::Component {
    SKYVANE_COMPONENT(Projectile)
};
