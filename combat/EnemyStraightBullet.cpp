/*
 * Registers the straight-flying enemy shot as a component; its movement is defined inline with the
 * class.
 */
#include "combat/EnemyStraightBullet.h"
#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(EnemyStraightBullet);
