#include "combat/WeaponMainPlayer.h"

SKYVANE_REGISTER_COMPONENT(WeaponMainPlayer);
