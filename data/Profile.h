#pragma once
// The player's currencies, parts, drones, cards and VIP state inside the save document.
#include "data/Card.h"
#include "data/DroneInfo.h"
#include "data/Part.h"

#include <cstdint>
#include <string>
#include <vector>

class Profile {
public:
    static constexpr int MaxLevel = 40;

    // Sizes of the fixed lists of a new profile.
    static constexpr int SHIP_COUNT = 6;
    static constexpr int TINY_COUNT = 6;
    static constexpr int POWER_CORE_COUNT = 4;
    static constexpr int DRONE_COUNT = 5;
    static constexpr int BOOSTER_COUNT = 6;
    static constexpr int CARD_COUNT = 7;
    static constexpr int VIP_REWARD_COUNT = 7;

    Profile();

    std::string CurrentCountryCode;
    int64_t TimeEnergy = 0; // packed date form, 0 = unset
    int Energy = 20;
    int Coin = 500;
    int Gem = 0;
    int DefaultShip = 0;
    int DefaultTinyShip = 0;
    int DefaultPowerCore = 0;
    std::vector<Part> ShipParts;
    std::vector<Part> TinyParts;
    std::vector<Part> PowerCoreParts;
    std::vector<DroneInfo> ListDroneInfos;
    std::vector<int> NumBoosters; // indexed by BoosterType
    std::vector<Card> CardsInfo;  // indexed by CardType
    int VipRank = 0;
    int VipPoint = 0;
    std::vector<bool> VipRewardReceiver;
    int NumKey = 0;
    int NumNormalBox = 0;
    int NumSuperBox = 0;

    // The part of that list whose Id is `id`, or nullptr when there is none.
    Part* GetShipInfo(int id);
    Part* GetTinyInfo(int id);
    Part* GetPowerCoreInfo(int id);
    const Part* GetShipInfo(int id) const;
    const Part* GetTinyInfo(int id) const;
    const Part* GetPowerCoreInfo(int id) const;
};
