#pragma once
// Enumerations that the balance records and the rules share with the combat and home code.
// Values are the stored and authored numbers; content may write them by name.
#include "engine/Fields.h"

enum class IngameType {
    ALLIANCE = 0,
    ENEMY = 1,
    BULLET = 2,
    ITEM = 3,
    MAIN_FIGHTER = 4,
    DUMMY_TARGET = 5,
    PET = 6
};

enum class CharacterType {
    SHIP = 0,
    ENEMY_SMALL = 1,
    ENEMY_PLANE_MEDIUM = 2,
    ENEMY_TOWER = 3,
    ENEMY_MEDIUM = 4,
    ENEMY_BOSS = 5,
    ENEMY_METEORITE = 6
};

enum class PartType { MAIN = 0, SUB = 1, COREPOWER = 2, NONE = 3 };

enum class BoosterType { MAGNET = 0, POWER_UP = 1, COIN = 2, HP = 3, SHIELD = 4, CLEAR_ENEMY = 5 };

enum class CardType {
    MAGNET_POWER = 0,
    LUCKY = 1,
    GOLD_POWER = 2,
    SUPER_TIME = 3,
    MAIN_SHIP_DAMAGE = 4,
    SUB_SHIP_DAMAGE = 5,
    HP_MAXIMIZED = 6
};

enum class CURRENCY_UNIT { GOLD = 0, GEM = 1, BOTH = 2 };

SKYVANE_ENUM_NAMES(IngameType, "ALLIANCE", "ENEMY", "BULLET", "ITEM", "MAIN_FIGHTER", "DUMMY_TARGET", "PET");
SKYVANE_ENUM_NAMES(CharacterType, "SHIP", "ENEMY_SMALL", "ENEMY_PLANE_MEDIUM", "ENEMY_TOWER", "ENEMY_MEDIUM",
                   "ENEMY_BOSS", "ENEMY_METEORITE");
SKYVANE_ENUM_NAMES(PartType, "MAIN", "SUB", "COREPOWER", "NONE");
SKYVANE_ENUM_NAMES(BoosterType, "MAGNET", "POWER_UP", "COIN", "HP", "SHIELD", "CLEAR_ENEMY");
SKYVANE_ENUM_NAMES(CardType, "MAGNET_POWER", "LUCKY", "GOLD_POWER", "SUPER_TIME", "MAIN_SHIP_DAMAGE",
                   "SUB_SHIP_DAMAGE", "HP_MAXIMIZED");
SKYVANE_ENUM_NAMES(CURRENCY_UNIT, "GOLD", "GEM", "BOTH");
