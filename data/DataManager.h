#pragma once
// The app-wide rules service: the authored price and card tables, the store products, the
// selection and statistics of the running app that are not saved, and the formulas that turn
// the save document into prices, limits, buffs and display figures. The daily roll-over,
// quests, achievements and offers live here too (DataManagerDaily.cpp).
//
// Everything reads the live document through Preference::Instance().DataGame and nothing here
// saves it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/CardsData.h"
#include "data/GameEnums.h"
#include "data/MatchData.h"
#include "data/PartInfo.h"
#include "data/PriceUnlockPartData.h"
#include "data/PriceUpgradePartData.h"
#include "data/ProductInfo.h"

class AchieveInfo;
class DataGame;
class Part;
class QuestInfo;
enum class AchieveType;
enum class QuestType;

class DataManager {
public:
    static DataManager& Instance();

    // Authored tables; null until ImportData, then pointing at the copies this service keeps
    // (the content cache may be dropped and reloaded while the service lives on). Tests may
    // point them at tables of their own.
    const PriceUpgradePartData* PriceUpgradeShipData = nullptr;
    const PriceUpgradePartData* PriceUpgradeTinyShipData = nullptr;
    const PriceUpgradePartData* PriceUpgradePowerCoreData = nullptr;
    const ::CardsData* CardsData = nullptr;
    const PriceUnlockPartData* PriceUnlockShipData = nullptr;
    const PriceUnlockPartData* PriceUnlockTinyShipData = nullptr;
    const PriceUnlockPartData* PriceUnlockPowerCoreData = nullptr;

    // Selection for the next or running match (copied from the profile at start-up).
    int CurrentShip = 0;
    int CurrentPowerCore = 0;
    int CurrentTinyShip = 0;
    int CurrentModeGame = 0;
    std::array<bool, 6> ListBoosters{}; // taken into the match, by BoosterType

    bool IsShowPremiumOffer = false; // show the starter package when home next opens
    bool IsDailyPremium = false;     // today's premium gift is due
    int NumLose = 0;                 // campaign defeats since the last victory
    bool IsShowOfferEvolution = false;
    std::vector<::ProductInfo> ProductInfo; // the nine store products, built by ImportData
    // The part on offer for instant evolution: points into the live document, which is only
    // replaced by loading (before any screen can set this).
    Part* CurrentOfferPart = nullptr;
    int PremiumDayRemain = 0;
    ::MatchData MatchData;

    std::array<int, 7> VipPointRequire = {100, 500, 1000, 2000, 5000, 10000, 20000};
    std::array<int, 8> VipRewardCoin = {0, 1000, 5000, 10000, 20000, 50000, 100000, 200000};
    std::array<int, 8> VipRewardGem = {0, 50, 200, 500, 1000, 2000, 5000, 10000};
    std::array<int, 7> VipRewardCard = {-1, 1, 2, 3, 4, 5, 6}; // CardType, -1 none

    // Gems of the three daily combo bonuses and the claimed quests each needs.
    static constexpr std::array<int, 3> DAILY_COMBO_REWARD = {5, 10, 20};
    static constexpr std::array<int, 3> DAILY_COMBO_QUESTS = {2, 4, 6};

    // The balance record behind the strength figures: for MAIN the first main part of main-ship
    // template `id`, for SUB wing-ship template `id`. The combat code points this at the real
    // templates; until it does (or for an id without a template) the figures are 0.
    using PartInfoProvider = std::function<const PartInfo*(PartType kind, int id)>;
    void SetPartInfoProvider(PartInfoProvider provider) { _partInfoProvider = std::move(provider); }

    // Loads the authored tables and builds the product table. A table that is missing or too
    // short is logged; the prices it would give are then 0.
    void ImportData();

    // Limits by VIP rank.
    int NumQuest() const;
    int SecondChange() const;
    int MaxEnergy() const;
    int StarChestRequire() const;

    int CountStars() const;
    int MaxShipLevel() const;
    std::array<int, 3> StarOfStage(int stage) const;
    int LastStage() const;
    int LastCompleteStage() const;

    int GetUpgradePriceShip(int id, int level) const;
    int GetUpgradePriceTinyShip(int id, int level) const;
    int GetUpgradePricePowercore(int id, int level) const;
    static int GetMissionReward(int level, int modeGame);
    static int ConvertGoldToGem(int gold);
    const ::ProductInfo* GetProductInfo(std::string_view productId) const;

    int RandomShipItemExcept(int id) const;
    int RandomTinyShipItemExcept(int id) const;

    float GetTotalBuffCard(CardType cardType) const;
    // The coin-attraction radius of a magnet authored at `baseRange` (the fighter's magnet circle):
    // the cards add their percentages of it; the magnet booster makes it 10.
    static constexpr float BASE_MAGNET_RANGE = 0.7f;
    float GetMagnetRange(float baseRange = BASE_MAGNET_RANGE) const;
    int GetAttackMainShipPoint(int id) const;
    int GetAttackSubShipPoint(int id) const;
    int GetPowerCorePoint(int id) const;
    static int GetRewardEndless(int level);
    static int GetMissionEndless(int level);
    void AddVipPoint(int vipPoint);

    // Wall-clock rules the home screen runs once a second (through GameClock).
    static constexpr int ENERGY_SECONDS = 1200; // one energy point per 20 minutes
    static constexpr int PREMIUM_DAYS = 8;
    // Energy regeneration counted from Profile.TimeEnergy: whole 20-minute periods are added
    // (never past MaxEnergy, never taking away energy above it) and the reference moment moves
    // on by exactly those periods. Premium keeps energy full. An unset or unreadable reference
    // moment, or one in the future (the clock was set back), restarts the count now. Returns the
    // seconds until the next point, for the countdown.
    int RegenerateEnergy();
    // Ends the premium period 8 days after TimeBuyPremium and sets PremiumDayRemain (0..7, so the
    // daily premium gift is always one of days 1..8). Returns whether premium is still on.
    bool UpdatePremium();

    // Daily cycle, quests, achievements and offers.
    bool NextDay() const;
    void InitDaily();
    static std::vector<int> RandomNumbers(int size, int max);
    static int RandomId(const std::vector<int>& value);
    void RandomDailyOffer();
    void RandomItemOffer();
    std::vector<QuestInfo*> Get3QuestInfos();
    std::vector<QuestInfo*> UpdateAndGet3QuestInfosAfterPlay();
    void UpdateAchieveAfterPlay();
    QuestInfo* GetQuestInfo(QuestType questType);
    AchieveInfo* GetAchieveInfo(AchieveType achieveType);

    // Quests claimed today, and the daily combo bonuses they open (index 0..2).
    int CountClaimedQuests() const;
    bool IsDailyComboReached(int index) const;
    // Pays bonus `index` once it is reached and not yet taken; returns the gems paid (0 if not).
    int ClaimDailyCombo(int index);

    // Back to the state of a fresh start, tables and provider kept (tests, a new game).
    void ResetSession();
    // Points every table back at this service's own copy (null for one never imported): a test
    // that lent a table of its own must not leave the service reading it once it is gone.
    void UseImportedTables();

private:
    DataManager() = default;

    static DataGame& Game();
    int StrengthPoint(PartType kind, int id) const;

    PartInfoProvider _partInfoProvider;

    // The imported tables the public pointers above refer to.
    std::optional<PriceUpgradePartData> _priceUpgradeShip, _priceUpgradeTinyShip, _priceUpgradePowerCore;
    std::optional<::CardsData> _cards;
    std::optional<PriceUnlockPartData> _priceUnlockShip, _priceUnlockTinyShip, _priceUnlockPowerCore;
};
