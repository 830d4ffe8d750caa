#pragma once
// What an item on the play field is. Authored on item templates by name.
#include "engine/Fields.h"

enum class ItemType {
    GOLD = 0,
    POWER_UP = 1,
    SHIP = 2,
    TINY_SHIP = 3,
    POWER_CORE = 4,
    AURA = 5,
    REGEN = 6,
    DRONE = 7
};

SKYVANE_ENUM_NAMES(ItemType, "GOLD", "POWER_UP", "SHIP", "TINY_SHIP", "POWER_CORE", "AURA", "REGEN", "DRONE");
