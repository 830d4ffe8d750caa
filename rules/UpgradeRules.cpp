/*
 * Prices, sells and repairs the three kinds of part: 0 ship, 1 wing ship, 2 power core.
 * UpgradePart takes its price from UpgradePrice, which builds on BasePrice, and pays through
 * PurchaseRules::Spend before it changes the part. EvolvePart is paid in the part's own pieces
 * instead. RepairSave works on the save document it is given, while the accessors at the end reach
 * the DataManager and Preference singletons, so they follow the live profile whatever document was
 * repaired.
 */
#include "rules/UpgradeRules.h"

#include "data/AchieveInfo.h"
#include "data/AchieveRules.h"
#include "data/DataGame.h"
#include "data/DataManager.h"
#include "data/Part.h"
#include "data/Preference.h"
#include "data/QuestInfo.h"
#include "data/QuestRules.h"
#include "engine/Log.h"
#include "rules/PurchaseRules.h"

#include <algorithm>
#include <fmt/format.h>

namespace UpgradeRules {

int LitSegments(int level) {
    if (level <= 0) return 0;
    // Shifting by one before and after the remainder makes a multiple of ten show a full bar, not
    // an empty one: 20 gives 19 % 10 + 1 = 10, and 25 gives 5.
    return (level - 1) % SEGMENTS + 1;
}

int BasePrice(const Part& part) {
    const DataManager& rules = DataManager::Instance();
    switch (part.Type) {
    case 0:
        return rules.GetUpgradePriceShip(part.Id, part.Level);
    case 1:
        return rules.GetUpgradePriceTinyShip(part.Id, part.Level);
    case 2:
        return rules.GetUpgradePricePowercore(part.Id, part.Level);
    default:
        return 0;
    }
}

// The gem price is converted from the plain coin price, and then each currency gets the factor or
// the discount on its own. Integer division cuts the discount, not the result: at 250 coins
// premium takes off 250 * 15 / 100 = 37, leaving 213.
Price UpgradePrice(const Part& part, bool premium) {
    const int coin = std::max(0, BasePrice(part));
    Price p{coin, DataManager::ConvertGoldToGem(coin)};
    if (!part.IsUnlock) {
        p.Coin *= UNLOCK_FACTOR;
        p.Gem *= UNLOCK_FACTOR;
    } else if (premium) {
        p.Coin -= p.Coin * PREMIUM_DISCOUNT / 100;
        p.Gem -= p.Gem * PREMIUM_DISCOUNT / 100;
    }
    return p;
}

int PriceSwitch(int id) {
    // Grows evenly with the id: 1000 for id 0, 4000 for id 3.
    return id * 1000 + 1000;
}

int PriceDefault(int id) {
    // Grows with the cube of the id: 10 for id 0, 280 for id 3.
    return id * id * id * 10 + 10;
}

bool IsSwitchFree(int vipRank, bool premium, int idDefault, int id) {
    // The comparison is strict, so rank 5 still pays and rank 6 does not. The default part is free
    // for everybody.
    return vipRank > SWITCH_FREE_VIP || premium || idDefault == id;
}

int CardGemPrice(int coins) {
    // Rounds down but never below one gem: 74 coins cost 1, 149 cost 1, 150 cost 2.
    return coins < CARD_GEM_RATE ? 1 : coins / CARD_GEM_RATE;
}

// The cap is tested before paying, so a refused upgrade costs nothing. It applies to owned parts
// only, because a locked part is being unlocked, not levelled. The price is worked out from the
// level before the increase.
Change UpgradePart(DataGame& game, Part& part, bool byGold) {
    if (part.IsUnlock && part.Level >= part.MaxLevel()) return {Outcome::AT_MAXIMUM, 0};
    const Price price = UpgradePrice(part, game.IsPremium);
    const int paid = byGold ? price.Coin : price.Gem;
    if (!PurchaseRules::Spend(game, byGold, paid)) return {Outcome::NOT_ENOUGH, 0};
    // An unlock leaves the level as it is and returns before the quest and achievement counters.
    if (!part.IsUnlock) {
        part.IsUnlock = true;
        return {Outcome::UNLOCKED, paid};
    }
    part.Level = std::min(part.Level + 1, part.MaxLevel());
    DataManager& rules = DataManager::Instance();
    const QuestType quest = part.Type == 0   ? QuestType::UPGRADE_SHIP
                            : part.Type == 1 ? QuestType::UPGRADE_TINY
                                             : QuestType::UPGRADE_POWER_CORE;
    const AchieveType achieve = part.Type == 0   ? AchieveType::UPGRADE_MAIN
                                : part.Type == 1 ? AchieveType::UPGRADE_TINY
                                                 : AchieveType::UPGRADE_POWER_CORE;
    // The quest or achievement may have no record; its counter is then skipped and the upgrade
    // still stands.
    if (QuestInfo* q = rules.GetQuestInfo(quest)) QuestRules::AddValue(*q, 1);
    if (AchieveInfo* a = rules.GetAchieveInfo(achieve)) AchieveRules::AddValue(*a, 1);
    return {Outcome::UPGRADED, paid};
}

// Both refusals come before any change. Surplus pieces are kept: 43 pieces leave 3. The level is
// not touched.
Change EvolvePart(Part& part) {
    if (part.Rank >= Part::MAX_RANK) return {Outcome::AT_MAXIMUM, 0};
    if (part.Piece < EVOLVE_PIECES) return {Outcome::NOT_ENOUGH, 0};
    part.Piece -= EVOLVE_PIECES;
    part.Rank += 1;
    return {Outcome::EVOLVED, EVOLVE_PIECES};
}

int Strength(const Part& part) {
    const DataManager& rules = DataManager::Instance();
    switch (part.Type) {
    case 0:
        return rules.GetAttackMainShipPoint(part.Id);
    case 1:
        return rules.GetAttackSubShipPoint(part.Id);
    case 2:
        return rules.GetPowerCorePoint(part.Id);
    default:
        return 0;
    }
}

namespace {
const char* KindName(int type) {
    return type == 0 ? "ship" : type == 1 ? "wing ship" : "power core";
}

// Adds a record for each id from 0 to `count` - 1 that is absent, then corrects fields in place.
// Ids 0 and 1 are added as owned so a repaired profile has parts to fly with. Records with other
// ids, and duplicates, stay in the list. Adding and sorting can move the elements, so a Part
// pointer taken earlier must be looked up again afterwards.
void RepairParts(std::vector<Part>& parts, int type, int count, std::vector<std::string>& changed) {
    for (int id = 0; id < count; ++id) {
        const bool present =
            std::any_of(parts.begin(), parts.end(), [id](const Part& p) { return p.Id == id; });
        if (present) continue;
        changed.push_back(
            fmt::format("{} {} is missing: added, {}", KindName(type), id, id < 2 ? "owned" : "locked"));
        parts.emplace_back(type, id, id < 2);
    }
    for (Part& p : parts) {
        if (p.Type != type) {
            changed.push_back(
                fmt::format("{} {} is filed as kind {}: set to {}", KindName(type), p.Id, p.Type, type));
            p.Type = type;
        }
        // Rank is settled before level, so MaxLevel is asked of a part whose rank is already in
        // range. A rank of -1 becomes 0 and 7 becomes 2.
        if (p.Rank < 0 || p.Rank > 2) {
            const int fixed = std::clamp(p.Rank, 0, 2);
            changed.push_back(
                fmt::format("{} {} has rank {}: shown as {}", KindName(type), p.Id, p.Rank, fixed));
            p.Rank = fixed;
        }
        if (p.Level < 0 || p.Level > p.MaxLevel()) {
            const int fixed = std::clamp(p.Level, 0, p.MaxLevel());
            changed.push_back(fmt::format("{} {} has level {} (0..{} at rank {}): shown as {}",
                                          KindName(type), p.Id, p.Level, p.MaxLevel(), p.Rank, fixed));
            p.Level = fixed;
        }
        if (p.Piece < 0) {
            changed.push_back(fmt::format("{} {} has {} pieces: shown as 0", KindName(type), p.Id, p.Piece));
            p.Piece = 0;
        }
    }
    // The lists are read by position as well as by id: keep them in id order.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.Id < b.Id; });
}

// Falls back to id 0, which RepairParts has already made sure exists; that is why RepairSave mends
// the lists first. It checks the range only, not whether the part is owned.
void RepairDefault(int& id, int count, const char* what, std::vector<std::string>& changed) {
    if (id >= 0 && id < count) return;
    changed.push_back(fmt::format("default {} {} is not a part: {} 0 chosen", what, id, what));
    id = 0;
}
} // namespace

std::vector<std::string> RepairSave(DataGame& game) {
    std::vector<std::string> changed;
    Profile& p = game.PlayerProfile;
    RepairParts(p.ShipParts, 0, Profile::SHIP_COUNT, changed);
    RepairParts(p.TinyParts, 1, Profile::TINY_COUNT, changed);
    RepairParts(p.PowerCoreParts, 2, Profile::POWER_CORE_COUNT, changed);
    RepairDefault(p.DefaultShip, Profile::SHIP_COUNT, "ship", changed);
    RepairDefault(p.DefaultTinyShip, Profile::TINY_COUNT, "wing ship", changed);
    RepairDefault(p.DefaultPowerCore, Profile::POWER_CORE_COUNT, "power core", changed);
    if (p.CardsInfo.size() < static_cast<size_t>(Profile::CARD_COUNT)) {
        changed.push_back(fmt::format("{} cards of {}: the rest added, not owned", p.CardsInfo.size(),
                                      Profile::CARD_COUNT));
        // Starts at the present size, so the cards already held are untouched and each new one
        // gets its position as id.
        for (int i = static_cast<int>(p.CardsInfo.size()); i < Profile::CARD_COUNT; ++i)
            p.CardsInfo.emplace_back(i);
    }
    // Runs after the list is filled, so it covers the added cards too. Growing the flags with
    // false keeps those already set.
    for (size_t i = 0; i < p.CardsInfo.size(); ++i)
        if (p.CardsInfo[i].IsUnlock.size() < static_cast<size_t>(Card::LEVEL_COUNT)) {
            changed.push_back(
                fmt::format("card {} has {} levels: the rest not owned", i, p.CardsInfo[i].IsUnlock.size()));
            p.CardsInfo[i].IsUnlock.resize(Card::LEVEL_COUNT, false);
        }
    if (p.ListDroneInfos.size() < static_cast<size_t>(Profile::DRONE_COUNT)) {
        changed.push_back(
            fmt::format("{} drones of {}: the rest added", p.ListDroneInfos.size(), Profile::DRONE_COUNT));
        // Only drone 0 is created with its flag set.
        for (int i = static_cast<int>(p.ListDroneInfos.size()); i < Profile::DRONE_COUNT; ++i)
            p.ListDroneInfos.emplace_back(i, i == 0);
    }
    // Logged once at the end, after all repairs; an empty result means the save was already in
    // range.
    for (const std::string& line : changed)
        engine::Log::Warning("save document: {}", line);
    return changed;
}

// Returns a reference into the singleton, so assigning to the result changes the selected part.
int& CurrentIdOf(int type) {
    DataManager& rules = DataManager::Instance();
    return type == 0 ? rules.CurrentShip : type == 1 ? rules.CurrentTinyShip : rules.CurrentPowerCore;
}

int& DefaultIdOf(int type) {
    Profile& p = Preference::Instance().DataGame.PlayerProfile;
    return type == 0 ? p.DefaultShip : type == 1 ? p.DefaultTinyShip : p.DefaultPowerCore;
}

Part* RecordOf(int type, int id) {
    Profile& p = Preference::Instance().DataGame.PlayerProfile;
    return type == 0 ? p.GetShipInfo(id) : type == 1 ? p.GetTinyInfo(id) : p.GetPowerCoreInfo(id);
}

} // namespace UpgradeRules
