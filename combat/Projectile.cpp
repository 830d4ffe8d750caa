/*
 * Puts Projectile in the component registry; no other code runs here.
 */
#include "combat/Projectile.h"

#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(Projectile);
