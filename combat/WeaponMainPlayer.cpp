/*
 * Registers the component under its class name; the gun's behaviour is inherited from MainPart.
 */
#include "combat/WeaponMainPlayer.h"
#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(WeaponMainPlayer);
