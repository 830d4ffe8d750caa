/*
 * Compile-time paths, reached as DATA_RESOURCES::DATA::CARD_INFO and the like. Every table
 * constant spells out its whole path instead of being composed from BASE, so moving the folder
 * means changing each of them along with BASE.
 */
#pragma once
// Content paths of the balance tables (loaded by path, without extension, from content/).
#include <string_view>

struct DATA_RESOURCES {
    struct DATA {
        static constexpr std::string_view BASE = "Data/";
        static constexpr std::string_view PRICE_UPGRADE_SHIP = "Data/PriceUpgradeShip";
        static constexpr std::string_view PRICE_UPGRADE_TINY = "Data/PriceUpgradeTinyShip";
        static constexpr std::string_view PRICE_UPGRADE_POWERCORE = "Data/PriceUpgradePowerCore";
        static constexpr std::string_view PRICE_UNLOCK_SHIP = "Data/PriceUnlockShip";
        static constexpr std::string_view PRICE_UNLOCK_TINY = "Data/PriceUnlockTinyShip";
        static constexpr std::string_view PRICE_UNLOCK_POWERCORE = "Data/PriceUnlockPowerCore";
        static constexpr std::string_view CARD_INFO = "Data/CardInfo";
    };
};
