/*
 * Turns the live save document and the authored tables into prices, limits, rewards and strength
 * figures, and advances the energy and premium timers. ImportData fills the table pointers first;
 * while one is null, the lookups through it yield 0 or no buff. An upgrade price goes from the
 * public getter through a row choice (CappedRow for wing ships and power cores) to PriceAt, which
 * reads the table. Card buffs all pass through ForOwnedCardLevels, which pairs the profile's
 * unlocked levels with the card table. Most methods just read the document, but AddVipPoint,
 * RegenerateEnergy and UpdatePremium change it in place. Inputs are bounded along the way, since a
 * damaged save can hold out-of-range levels or short lists.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "data/DataResources.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// The wing-ship and power-core screens price levels 0..70; the last level reads the row before.
constexpr int LAST_PRICED_LEVEL = 70;

// Callers compute in 64 bits and narrow here, so an extreme level or point total sticks at the int
// limit instead of overflowing, which is undefined for signed ints.
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Casting a float outside the int range is undefined, so both ends are tested before the cast. The
// fraction is dropped: 12.9 gives 12.
int ClampToInt(float v) {
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(v)) return 0;
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max(); // largest float below 2^31
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Loads a table and keeps a copy in `slot`: the content cache owns what it loads only until it
// is cleared (a new content root), and the rules must not be left pointing at freed tables.
template <class T> const T* LoadTable(std::optional<T>& slot, std::string_view path) {
    const T* table = engine::Content::LoadData<T>(path);
    if (!table) {
        engine::Log::Error("DataManager: table {} could not be loaded", path);
        // Drops the copy of an earlier import too, so a failed reload leaves the table null and
        // UseImportedTables cannot bring the old one back.
        slot.reset();
        return nullptr;
    }
    slot = *table;
    // Points into the member optional, so the address stays good as long as the slot is filled;
    // callers must not keep it past a reset.
    return &*slot;
}

// Reports problems but changes nothing: a short table stays in use and the lookups cope with it.
// `minRows` of 0 turns the row-count test off.
void CheckUpgradeTable(const PriceUpgradePartData* table, std::string_view path, size_t parts,
                       size_t minRows) {
    if (!table) return;
    if (table->Params.size() < minRows)
        engine::Log::Error("DataManager: {} has {} rows, {} expected", path, table->Params.size(), minRows);
    for (size_t row = 0; row < table->Params.size(); ++row)
        if (table->Params[row].PriceUpgrade.size() < parts) {
            engine::Log::Error("DataManager: {} row {} prices {} parts, {} expected", path, row,
                               table->Params[row].PriceUpgrade.size(), parts);
            // One short row is enough to flag the table; stopping here keeps the log from
            // repeating the error for up to 70 rows.
            return;
        }
}

// Unlike the upgrade check, this logs every missing part, as each id is looked up separately by
// GetCondition.
void CheckUnlockTable(const PriceUnlockPartData* table, std::string_view path, int parts) {
    if (!table) return;
    for (int id = 0; id < parts; ++id)
        if (!table->GetCondition(id))
            engine::Log::Error("DataManager: {} has no entry for part {}", path, id);
}

// Picks among the unlocked parts other than `id`, using their Id values rather than their list
// positions.
int RandomUnlockedExcept(const std::vector<Part>& parts, int id) {
    std::vector<int> ids;
    for (const Part& part : parts)
        if (part.IsUnlock && part.Id != id) ids.push_back(part.Id);
    // A damaged save may have nothing else unlocked; the drop then keeps the current part.
    if (ids.empty()) return id;
    return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}
} // namespace

DataManager& DataManager::Instance() {
    static DataManager instance;
    return instance;
}

DataGame& DataManager::Game() {
    return Preference::Instance().DataGame;
}

// Can be run again: the slots, the pointers and the product list are all replaced. Pointers handed
// out by GetProductInfo should not be held across a call.
void DataManager::ImportData() {
    using Paths = DATA_RESOURCES::DATA;
    PriceUpgradeShipData = LoadTable(_priceUpgradeShip, Paths::PRICE_UPGRADE_SHIP);
    PriceUpgradeTinyShipData = LoadTable(_priceUpgradeTinyShip, Paths::PRICE_UPGRADE_TINY);
    PriceUpgradePowerCoreData = LoadTable(_priceUpgradePowerCore, Paths::PRICE_UPGRADE_POWERCORE);
    PriceUnlockShipData = LoadTable(_priceUnlockShip, Paths::PRICE_UNLOCK_SHIP);
    PriceUnlockTinyShipData = LoadTable(_priceUnlockTinyShip, Paths::PRICE_UNLOCK_TINY);
    PriceUnlockPowerCoreData = LoadTable(_priceUnlockPowerCore, Paths::PRICE_UNLOCK_POWERCORE);
    CardsData = LoadTable(_cards, Paths::CARD_INFO);

    // Ships ask for no minimum row count because GetUpgradePriceShip treats a level past the table
    // as price 0; the other two need rows 0 to 69, the last one read for level 70.
    CheckUpgradeTable(PriceUpgradeShipData, Paths::PRICE_UPGRADE_SHIP, Profile::SHIP_COUNT, 0);
    CheckUpgradeTable(PriceUpgradeTinyShipData, Paths::PRICE_UPGRADE_TINY, Profile::TINY_COUNT,
                      LAST_PRICED_LEVEL);
    CheckUpgradeTable(PriceUpgradePowerCoreData, Paths::PRICE_UPGRADE_POWERCORE, Profile::POWER_CORE_COUNT,
                      LAST_PRICED_LEVEL);
    CheckUnlockTable(PriceUnlockShipData, Paths::PRICE_UNLOCK_SHIP, Profile::SHIP_COUNT);
    CheckUnlockTable(PriceUnlockTinyShipData, Paths::PRICE_UNLOCK_TINY, Profile::TINY_COUNT);
    CheckUnlockTable(PriceUnlockPowerCoreData, Paths::PRICE_UNLOCK_POWERCORE, Profile::POWER_CORE_COUNT);
    if (CardsData && CardsData->Params.size() < Profile::CARD_COUNT)
        engine::Log::Error("DataManager: {} has {} cards, {} expected", Paths::CARD_INFO,
                           CardsData->Params.size(), Profile::CARD_COUNT);

    ProductInfo = {
        {0, "skyvane.product.premium", 1000, 500, 4.99f},   {1, "skyvane.package.gem.1", 350, 200, 0.99f},
        {2, "skyvane.package.gem.2", 950, 500, 1.99f},      {3, "skyvane.package.gem.3", 2000, 1000, 3.99f},
        {4, "skyvane.package.gem.4", 4100, 2000, 7.99f},    {5, "skyvane.package.gem.5", 12000, 5000, 19.99f},
        {6, "skyvane.package.gem.6", 30000, 10000, 49.99f}, {7, "skyvane.product.offer", 1000, 1000, 4.99f},
        {8, "skyvane.product.starter", 2000, 1000, 2.99f},
    };
}

void DataManager::ResetSession() {
    CurrentShip = CurrentPowerCore = CurrentTinyShip = CurrentModeGame = 0;
    ListBoosters = {};
    IsShowPremiumOffer = IsDailyPremium = IsShowOfferEvolution = false;
    NumLose = 0;
    // This points into the save document, so clearing it also keeps a reset session from reaching
    // a part of a document that has been replaced.
    CurrentOfferPart = nullptr;
    PremiumDayRemain = 0;
    MatchData = ::MatchData();
}

void DataManager::UseImportedTables() {
    // An empty optional must not be dereferenced, so a table that was not imported becomes null
    // here.
    const auto own = [](const auto& table) { return table ? &*table : nullptr; };
    PriceUpgradeShipData = own(_priceUpgradeShip);
    PriceUpgradeTinyShipData = own(_priceUpgradeTinyShip);
    PriceUpgradePowerCoreData = own(_priceUpgradePowerCore);
    PriceUnlockShipData = own(_priceUnlockShip);
    PriceUnlockTinyShipData = own(_priceUnlockTinyShip);
    PriceUnlockPowerCoreData = own(_priceUnlockPowerCore);
    CardsData = own(_cards);
}

// Ranks 0 and 1 get 5 quests, rank 2 and up get 6.
int DataManager::NumQuest() const {
    return Game().PlayerProfile.VipRank < 2 ? 5 : 6;
}

// Gives 1 below rank 2, 2 for ranks 2 and 3, and 3 from rank 4.
int DataManager::SecondChange() const {
    const int rank = Game().PlayerProfile.VipRank;
    if (rank >= 4) return 3;
    return rank < 2 ? 1 : 2;
}

// Cap by rank: 20 up to rank 0, 25 for 1 and 2, 30 for 3 and 4, 35 from 5. RegenerateEnergy fills
// up to this value.
int DataManager::MaxEnergy() const {
    const int rank = Game().PlayerProfile.VipRank;
    if (rank > 4) return 35;
    if (rank >= 3) return 30;
    return rank <= 0 ? 20 : 25;
}

// Falls as the rank rises: 10 up to rank 0, 9 for 1 and 2, 8 for 3 to 5, 7 from 6.
int DataManager::StarChestRequire() const {
    const int rank = Game().PlayerProfile.VipRank;
    if (rank > 5) return 7;
    if (rank >= 3) return 8;
    return rank <= 0 ? 10 : 9;
}

int DataManager::CountStars() const {
    int stars = 0;
    for (const StageInfo& stage : Game().ListStages)
        for (const MissionStatus& mission : stage.MissionsStatus)
            if (mission.IsComplete) ++stars;
    return stars;
}

int DataManager::MaxShipLevel() const {
    int best = 0;
    for (const Part& part : Game().PlayerProfile.ShipParts)
        best = std::max(best, part.Level);
    return best;
}

// Splits a stage's first nine missions into groups of three and counts the completed ones per
// group. With missions 0, 1 and 4 complete the result is {2, 1, 0}. A stage outside the list gives
// three zeros.
std::array<int, 3> DataManager::StarOfStage(int stage) const {
    std::array<int, 3> stars{};
    const auto& stages = Game().ListStages;
    if (stage < 0 || static_cast<size_t>(stage) >= stages.size()) return stars;
    const auto& missions = stages[static_cast<size_t>(stage)].MissionsStatus;
    for (size_t j = 0; j < missions.size() && j < 9; ++j)
        if (missions[j].IsComplete) ++stars[j / 3];
    return stars;
}

// Index of the last stage before the first closed one. Stage 0 counts as open whatever its flag,
// and an open stage behind a closed one is ignored: with 0 to 4 open and 5 closed the result is 4.
// If all 50 are open it is 49; an empty list gives 0.
int DataManager::LastStage() const {
    const DataGame& game = Game();
    const int count = std::min<int>(game.MaxStage, static_cast<int>(game.ListStages.size()));
    for (int i = 1; i < count; ++i)
        if (!game.ListStages[static_cast<size_t>(i)].IsOpen) return i - 1;
    return std::max(0, count - 1);
}

// Searches from the end, so gaps before the found stage do not matter, and the first mission alone
// decides. A result of 0 means either that stage 0 is complete or that no stage is.
int DataManager::LastCompleteStage() const {
    const auto& stages = Game().ListStages;
    for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
        const auto& missions = stages[static_cast<size_t>(i)].MissionsStatus;
        if (!missions.empty() && missions[0].IsComplete) return i;
    }
    return 0;
}

namespace {
// Shared last step of the three price getters. The row is clamped into the table, so callers that
// want a different answer past the end must decide that beforehand.
int PriceAt(const PriceUpgradePartData* table, int id, int row, const char* what) {
    if (!table || table->Params.empty()) return 0;
    // A negative level only comes from a damaged save; it prices as the first upgrade.
    row = std::clamp(row, 0, static_cast<int>(table->Params.size()) - 1);
    const std::optional<int> price = table->GetPrice(row, id);
    if (!price) {
        engine::Log::Error("DataManager: no {} upgrade price for part {}", what, id);
        return 0;
    }
    return *price;
}

// Row of a wing-ship or power-core level: level 70 reads row 69; past the table the last row.
int CappedRow(const PriceUpgradePartData* table, int level, const char* what) {
    int row = level == LAST_PRICED_LEVEL ? LAST_PRICED_LEVEL - 1 : level;
    const int rows = table ? static_cast<int>(table->Params.size()) : 0;
    if (rows > 0 && row >= rows) {
        engine::Log::Error("DataManager: {} level {} is past the price table ({} rows)", what, level, rows);
        row = rows - 1;
    }
    return row;
}
} // namespace

int DataManager::GetUpgradePriceShip(int id, int level) const {
    // Must come before PriceAt, which would clamp a level past the table to the last row and
    // charge that price again instead of returning 0.
    if (!PriceUpgradeShipData || level >= static_cast<int>(PriceUpgradeShipData->Params.size())) return 0;
    return PriceAt(PriceUpgradeShipData, id, level, "main ship");
}

int DataManager::GetUpgradePriceTinyShip(int id, int level) const {
    engine::Log::Debug("当前等级={}", level);
    return PriceAt(PriceUpgradeTinyShipData, id, CappedRow(PriceUpgradeTinyShipData, level, "wing ship"),
                   "wing ship");
}

int DataManager::GetUpgradePricePowercore(int id, int level) const {
    return PriceAt(PriceUpgradePowerCoreData, id, CappedRow(PriceUpgradePowerCoreData, level, "power core"),
                   "power core");
}

// For example, level 5 in mode 1 gives 1000 + 500 + 600 = 2100.
int DataManager::GetMissionReward(int level, int modeGame) {
    return ClampToInt(1000 + 100 * static_cast<int64_t>(level) + 600 * static_cast<int64_t>(modeGame));
}

// One gem per full 75 coins, rounded down but at least 1: 149 coins give 1, 150 give 2, and 0
// still gives 1.
int DataManager::ConvertGoldToGem(int gold) {
    return std::max(1, gold / 75);
}

const ::ProductInfo* DataManager::GetProductInfo(std::string_view productId) const {
    for (const ::ProductInfo& product : ProductInfo)
        if (product.ProductId == productId) return &product;
    return nullptr;
}

int DataManager::RandomShipItemExcept(int id) const {
    return RandomUnlockedExcept(Game().PlayerProfile.ShipParts, id);
}

int DataManager::RandomTinyShipItemExcept(int id) const {
    return RandomUnlockedExcept(Game().PlayerProfile.TinyParts, id);
}

namespace {
// Calls `use(value)` for each level of the card the player owns. The card list of the profile
// and the card table are both indexed by CardType; either may be short in a damaged save.
template <class F>
void ForOwnedCardLevels(const ::CardsData* table, const Profile& profile, CardType cardType, F use) {
    const int type = static_cast<int>(cardType);
    const CardInfo* card = table ? table->GetCard(type) : nullptr;
    if (!card || type < 0 || static_cast<size_t>(type) >= profile.CardsInfo.size()) return;
    const auto& owned = profile.CardsInfo[static_cast<size_t>(type)].IsUnlock;
    // Level i of the card pairs with value i, so the shorter list sets the end.
    for (size_t i = 0; i < owned.size() && i < card->CardValues.size(); ++i)
        if (owned[i]) use(card->CardValues[i]);
}
} // namespace

// Owned levels add up rather than the highest one replacing the others: levels worth 5 and 10 give
// 15 together.
float DataManager::GetTotalBuffCard(CardType cardType) const {
    float total = 0;
    ForOwnedCardLevels(CardsData, Game().PlayerProfile, cardType, [&](float value) { total += value; });
    return total;
}

// Percentages are taken from the base, not from the growing total, so they do not compound: base
// 0.7 with cards of 20 and 30 gives 0.7 + 0.14 + 0.21 = 1.05. The booster overrides both base and
// cards.
float DataManager::GetMagnetRange(float baseRange) const {
    if (ListBoosters[static_cast<size_t>(BoosterType::MAGNET)]) return 10;
    float range = baseRange;
    ForOwnedCardLevels(CardsData, Game().PlayerProfile, CardType::MAGNET_POWER,
                       [&](float value) { range += value * baseRange / 100.0f; });
    return range;
}

// Strength is ten times the damage per second plus hit points. For a main ship other than id 2 at
// level 5 and rank 1, with damage 10 + 2 per level, a 10 percent buff, 2 bullets, 0.5 s between
// volleys and 100 + 10 per level hit points: damage is 20, then 22, then 44; attack is 2 * (44 /
// 0.5 * 10) = 1760; hit points add 150, about 1910 in all.
int DataManager::StrengthPoint(PartType kind, int id) const {
    const bool isMain = kind == PartType::MAIN;
    const PartInfo* info = _partInfoProvider ? _partInfoProvider(kind, id) : nullptr;
    const Profile& profile = Game().PlayerProfile;
    const Part* part = isMain ? profile.GetShipInfo(id) : profile.GetTinyInfo(id);
    if (!info || !part) return 0;

    const float level = static_cast<float>(part->Level);
    const float base = info->IncreaseDamage * level + static_cast<float>(info->Damage);
    const float buff = GetTotalBuffCard(isMain ? CardType::MAIN_SHIP_DAMAGE : CardType::SUB_SHIP_DAMAGE);
    float damage = base + buff * base / 100.0f;
    if (isMain && part->Rank >= 1) damage *= 2.0f;

    float bullets = static_cast<float>(info->MaxBulletAmount);
    if (isMain && id == 2) bullets *= 1.5f;
    if (!isMain && id == 0) bullets *= 2.0f;

    // Seconds between volleys as the screens have always shown it. Past the level where that
    // reaches zero the weapon fires at its authored floor, so the figure uses that instead of
    // dividing by zero.
    float seconds = info->AttackSpeed - info->IncreaseAttackSpeed * level;
    if (seconds <= 0) seconds = info->MaxAttackSpeed;
    // The authored floor may itself be zero; the figure is then the hit points alone.
    const float attack = seconds > 0 ? bullets * (damage / seconds * 10.0f) : 0.0f;
    const float hp = static_cast<float>(static_cast<int64_t>(info->Hp) +
                                        static_cast<int64_t>(part->Level) * info->IncreaseHp);
    return ClampToInt(attack + hp);
}

int DataManager::GetAttackMainShipPoint(int id) const {
    return StrengthPoint(PartType::MAIN, id);
}

int DataManager::GetAttackSubShipPoint(int id) const {
    return StrengthPoint(PartType::SUB, id);
}

// Needs no balance record, unlike the ship figures: core 2 at level 10 gives 100 + 10 + 100 = 210.
int DataManager::GetPowerCorePoint(int id) const {
    const Part* part = Game().PlayerProfile.GetPowerCoreInfo(id);
    if (!part) return 0;
    return ClampToInt(100 + 5 * static_cast<int64_t>(id) + 10 * static_cast<int64_t>(part->Level));
}

// Level 0 gives 200 and level 3 gives 800.
int DataManager::GetRewardEndless(int level) {
    return ClampToInt(200 + 200 * static_cast<int64_t>(level));
}

// Level 0 gives 50 and level 3 gives 200.
int DataManager::GetMissionEndless(int level) {
    return ClampToInt(50 + 50 * static_cast<int64_t>(level));
}

// The rank is the highest index whose threshold is met: 1200 points pass 100, 500 and 1000, so
// rank 2. Starting from the current rank means it can rise but not fall, even if points are taken
// away.
void DataManager::AddVipPoint(int vipPoint) {
    Profile& profile = Game().PlayerProfile;
    profile.VipPoint = ClampToInt(static_cast<int64_t>(profile.VipPoint) + vipPoint);
    int rank = profile.VipRank;
    for (int i = 0; i < static_cast<int>(VipPointRequire.size()); ++i)
        if (profile.VipPoint >= VipPointRequire[static_cast<size_t>(i)]) rank = std::max(rank, i);
    profile.VipRank = rank;
}

// Worked case: energy 5 of 20 and a reference 3000 s old make 2 whole periods. Energy becomes 7,
// the reference moves on by 2400 s, and 600 s of the next period have passed, so 600 is returned.
int DataManager::RegenerateEnergy() {
    Profile& profile = Game().PlayerProfile;
    const int maxEnergy = MaxEnergy();
    const DateTime now = GameClock::Now();
    // Premium and a first run set the bar to the cap, whatever it held (regeneration keeps
    // energy above the cap, these refills do not).
    if (Game().IsPremium) {
        profile.Energy = maxEnergy;
        // Zero marks the reference as unset, so the first call after premium ends refills the bar
        // and starts a fresh count.
        profile.TimeEnergy = 0;
        return 0;
    }
    if (profile.TimeEnergy == 0) {
        profile.Energy = maxEnergy;
        profile.TimeEnergy = now.ToPacked();
    }
    const std::optional<DateTime> since = DateTime::FromPacked(profile.TimeEnergy);
    // A future reference would give a negative elapsed time and a countdown longer than one
    // period.
    if (!since || *since > now) {
        if (!since)
            engine::Log::Warning("DataManager: unreadable energy time {}, restarting it", profile.TimeEnergy);
        profile.TimeEnergy = now.ToPacked();
        return ENERGY_SECONDS;
    }
    const int64_t elapsed = static_cast<int64_t>((now - *since).TotalSeconds());
    const int64_t periods = elapsed / ENERGY_SECONDS;
    // Without this test the min would cut energy held above the cap down to it.
    if (profile.Energy < maxEnergy)
        profile.Energy = ClampToInt(std::min<int64_t>(int64_t{profile.Energy} + periods, maxEnergy));
    profile.Energy = std::max(profile.Energy, 0);
    // Moving by whole periods, not to now, keeps the started part of a period. The reference also
    // moves while the bar is full, so time spent full is not credited later.
    const DateTime next = since->AddSeconds(static_cast<double>(periods * ENERGY_SECONDS));
    profile.TimeEnergy = next.ToPacked();
    return ENERGY_SECONDS - static_cast<int>((now - next).TotalSeconds());
}

bool DataManager::UpdatePremium() {
    DataGame& game = Game();
    if (!game.IsPremium) {
        PremiumDayRemain = 0;
        return false;
    }
    const DateTime now = GameClock::Now();
    // Zero is treated like an unreadable time, so both take the restart below.
    std::optional<DateTime> bought =
        game.TimeBuyPremium == 0 ? std::nullopt : DateTime::FromPacked(game.TimeBuyPremium);
    if (!bought) {
        // The period cannot be told from the save; it runs again from now rather than being lost.
        engine::Log::Warning("DataManager: unreadable premium purchase time {}, restarting the period",
                             game.TimeBuyPremium);
        bought = now;
        game.TimeBuyPremium = now.ToPacked();
    }
    const double days = (bought->AddDays(PREMIUM_DAYS) - now).TotalDays();
    if (days <= 0) game.IsPremium = false;
    // Whole days left, rounded down: bought 3.5 days ago leaves 4.5, so 4. Right after purchase
    // the full 8 is capped to 7. The last day also shows 0, so use the return value to tell
    // whether premium has ended.
    PremiumDayRemain = std::clamp(static_cast<int>(days), 0, PREMIUM_DAYS - 1);
    return game.IsPremium;
}
