/*
 * Registers StraightBullet as a component; its behaviour sits in the header.
 */
#include "combat/StraightBullet.h"
#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(StraightBullet);
