#pragma once
// Marks the fighter's own gun (its fire interval halves in the super state).
#include "combat/MainPart.h"

class WeaponMainPlayer : public MainPart {
    SKYVANE_COMPONENT(WeaponMainPlayer)
};
