#pragma once
// The rules of the upgrade and cards pages, apart from their widgets: level segments, prices
// with the unlock factor and the premium discount, the switch and default rules, the card gem
// price, unlocking, upgrading and evolving a part, and the repair of part records a damaged save
// may hold.
#include <string>
#include <vector>

class DataGame;
class Part;

namespace UpgradeRules {

constexpr int SEGMENTS = 10;         // level segments within the current ten levels
constexpr int UNLOCK_FACTOR = 100;   // a locked part costs 100 level upgrades
constexpr int PREMIUM_DISCOUNT = 15; // percent off an upgrade while premium
constexpr int EVOLVE_PIECES = 40;
constexpr int SWITCH_FREE_VIP = 5; // switching is free above this VIP rank
constexpr int CARD_GEM_RATE = 75;  // coins per gem of a card price

// Lit segments for a level: none at 0, all ten at 10, 20, ..., one at 11.
int LitSegments(int level);

struct Price {
    int Coin = 0;
    int Gem = 0;
};
// Price of the next level (or of the unlock, for a locked part) from the kind's table, never
// below 0: x100 for a locked part (premium does not lower it), otherwise 15 % off each price
// while premium, rounded down.
Price UpgradePrice(const Part& part, bool premium);
// The table's level-upgrade price of the part's kind at its current level.
int BasePrice(const Part& part);

int PriceSwitch(int id);
int PriceDefault(int id);
bool IsSwitchFree(int vipRank, bool premium, int idDefault, int id);

int CardGemPrice(int coins);

enum class Outcome {
    UNLOCKED,   // a locked part is now owned
    UPGRADED,   // one level up
    EVOLVED,    // one rank up
    AT_MAXIMUM, // nothing sold: the part is at its level cap (or rank SS)
    NOT_ENOUGH, // nothing taken: too few coins, gems or pieces
};
struct Change {
    Outcome Result = Outcome::NOT_ENOUGH;
    int Paid = 0; // coins or gems taken
};
// Unlocks a locked part, or raises an owned one by a level, paying UpgradePrice from the coins
// (`byGold`) or the gems. A level up moves the kind's quest and achievement by one.
Change UpgradePart(DataGame& game, Part& part, bool byGold);
// Raises the part's rank by one for EVOLVE_PIECES pieces; never past rank SS.
Change EvolvePart(Part& part);

// Strength shown on the card (the rules service's figure of the part's kind).
int Strength(const Part& part);

// Brings the part, card and drone lists of a damaged or foreign save into range: short lists
// are filled with locked records, ranks go into 0..2, levels into 0..MaxLevel, pieces to at
// least 0, default ids into their lists. Returns what was changed (each line is logged once).
std::vector<std::string> RepairSave(DataGame& game);

// The rules service's current id, the profile's default id and the record of a part kind
// (0 main ship, 1 wing ship, anything else power core).
int& CurrentIdOf(int type);
int& DefaultIdOf(int type);
Part* RecordOf(int type, int id);

} // namespace UpgradeRules
