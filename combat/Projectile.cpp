#include "combat/Projectile.h"

#include "engine/Content.h"

SKYVANE_REGISTER_COMPONENT(Projectile);
