// The daily cycle of the rules service: roll-over, free gift, sale and item offers, and the
// quests and achievements that matches advance.
#include <algorithm>
#include <limits>

#include "data/AchieveRules.h"
#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "data/QuestRules.h"
#include "engine/Random.h"

namespace {
constexpr int QUEST_KINDS_DRAWN = 11; // every type but WATCH_ADS, which always comes first
constexpr int STAGE_WINDOW = 5;
constexpr int KEYS_FOR_FULL_OFFER = 20;
constexpr int PIECES_PER_RANK = 40;
constexpr int OFFER_COUNT = 3;
constexpr int OFFER_TYPES = 5;

// Callers do the arithmetic in 64 bits and narrow it here, so an extreme value in the save
// document saturates at the int limits instead of overflowing.
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

// Compares calendar dates, not elapsed hours: 23:59 to 00:01 is a new day, and so is a clock set
// back to an earlier date. A stored 0 means no roll-over has happened yet.
bool DataManager::NextDay() const {
    const int64_t last = Game().DailyRewardLastTime;
    if (last == 0) return true;
    return DateTime::FromTicks(last).Date() != GameClock::Now().Date();
}

// The order matters: NextDay() reads DailyRewardLastTime, which the last line overwrites, so its
// answer is taken once at the top. IsDailyBonus stays set across calls until something else clears
// it, while IsDailyPremium reflects this call alone.
void DataManager::InitDaily() {
    DataGame& game = Game();
    const bool isNew = NextDay();
    game.IsDailyBonus = game.IsDailyBonus || isNew;
    IsDailyPremium = isNew;

    // An empty quest list forces a full refill even on the same day, which also rerolls the gift,
    // sale and item offers.
    if (isNew || game.QuestInfos.empty()) {
        game.QuestInfos.clear();
        // One slot is kept back for WATCH_ADS, which is added separately.
        const std::vector<int> kinds = RandomNumbers(NumQuest() - 1, QUEST_KINDS_DRAWN);
        // Win and boss quests ask for a window of five stages ending no later than the last one.
        const int low = std::max(0, std::min(LastStage(), game.MaxStage - STAGE_WINDOW));
        const int vipRank = game.PlayerProfile.VipRank;
        auto add = [&](QuestType type) {
            QuestInfo quest;
            // With LastStage() 48 and MaxStage 50, low is min(48, 45) = 45 and the window passed
            // is 45 to 49.
            QuestRules::Init(quest, type, low, low + STAGE_WINDOW - 1, vipRank);
            game.QuestInfos.push_back(quest);
        };
        add(QuestType::WATCH_ADS);
        // The draws run from 0 to 10, so adding 1 gives enum values 1 to 11. They are distinct, so
        // no drawn type appears twice.
        for (int n : kinds)
            add(static_cast<QuestType>(n + 1));

        // The combo flags restart together with the quests, because the bonuses are measured by
        // the claimed quests in the current list.
        game.ReceiveDailyCombo.assign(DataGame::DAILY_COMBO_COUNT, false);
        RandomDailyOffer();
        game.IsClaimedGiftDaily = false;
        IsShowPremiumOffer = !game.StarterPackPurchased && LastCompleteStage() >= 3 && !game.IsPremium;
    }
    game.DailyRewardLastTime = GameClock::Now().Ticks();
}

// Draws distinct numbers from 0 to max - 1 by a partial Fisher-Yates shuffle: each step swaps a
// random remaining entry into position i, and only the first count entries are kept. The upper
// bound of Range has to be exclusive, or j could index past the pool.
std::vector<int> DataManager::RandomNumbers(int size, int max) {
    std::vector<int> pool;
    for (int i = 0; i < max; ++i)
        pool.push_back(i);
    // Asking for more than there are gives all of them, shuffled.
    const int count = std::clamp(size, 0, std::max(0, max));
    for (int i = 0; i < count; ++i) {
        const int j = engine::Random::Range(i, max);
        std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(j)]);
    }
    pool.resize(static_cast<size_t>(count));
    return pool;
}

// Treats the values as percentage weights and returns the index where the running sum first
// exceeds a roll of 0 to 99. For {50, 30, 20} and a roll of 65 the sums are 50, then 80, giving
// index 1. If the weights total less than 100, the uncovered rolls fall back to index 0.
int DataManager::RandomId(const std::vector<int>& value) {
    const int r = engine::Random::Range(0, 100);
    int64_t sum = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        sum += value[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

void DataManager::RandomDailyOffer() {
    DataGame& game = Game();
    game.DailyGiftId = engine::Random::Range(0, 4);
    switch (game.DailyGiftId) {
    case 0:
        // Gives 1000 to 9000 in steps of 1000, before the VIP doubling below.
        game.DailyGiftValue = 1000 * engine::Random::Range(1, 10);
        break;
    case 1:
        game.DailyGiftValue = engine::Random::Range(5, 15);
        break;
    case 2:
        game.DailyGiftValue = engine::Random::Range(4, 10);
        break;
    default:
        game.DailyGiftValue = 1;
        break;
    }
    // Applied after the switch so that it covers all four gift kinds, including the fixed value of
    // 1.
    if (game.PlayerProfile.VipRank > 3) game.DailyGiftValue *= 2;

    static constexpr const char* GEM_PACKS[] = {"skyvane.package.gem.1", "skyvane.package.gem.2",
                                                "skyvane.package.gem.3", "skyvane.package.gem.4",
                                                "skyvane.package.gem.5", "skyvane.package.gem.6"};
    game.ProductSale = GEM_PACKS[engine::Random::Range(0, 6)];
    game.SaleValue = engine::Random::Range(2, 4);
    game.PurchaseSale = false;

    RandomItemOffer();
}

// Builds the new list aside and replaces the stored one at the end. The drawn types differ, but a
// KEY draw turned into SHIP_PIECES can leave two ship offers, so a type does not identify an
// offer.
void DataManager::RandomItemOffer() {
    DataGame& game = Game();
    const Profile& profile = game.PlayerProfile;
    std::vector<OfferInfo> offers;
    for (int n : RandomNumbers(OFFER_COUNT, OFFER_TYPES)) {
        OfferInfo offer;
        offer.OfferType = static_cast<OfferType>(n);
        // Has to happen before the switch: it guarantees that the KEY case sees fewer than 20 keys
        // and therefore offers at least one.
        if (offer.OfferType == OfferType::KEY && profile.NumKey >= KEYS_FOR_FULL_OFFER)
            offer.OfferType = OfferType::SHIP_PIECES;

        switch (offer.OfferType) {
        case OfferType::SUPER_BOX:
            offer.Value = 1;
            offer.Price = 10 * engine::Random::Range(10, 15);
            break;
        case OfferType::KEY:
            // Tops the player up to 20 keys plus 0 to 2 extra. With 17 keys the offer is 3 to 5
            // keys, priced at 180 to 300.
            offer.Value =
                ClampToInt(int64_t{KEYS_FOR_FULL_OFFER} - profile.NumKey + engine::Random::Range(0, 3));
            offer.Price = ClampToInt(60 * static_cast<int64_t>(offer.Value));
            break;
        // Shared by the three piece offers, which differ only in the part they look up and the
        // range of ids.
        default: {
            const bool isCore = offer.OfferType == OfferType::CORE_PIECES;
            const Part* startPart = offer.OfferType == OfferType::SHIP_PIECES
                                        ? profile.GetShipInfo(profile.DefaultShip)
                                    : offer.OfferType == OfferType::TINY_PIECES
                                        ? profile.GetTinyInfo(profile.DefaultTinyShip)
                                        : profile.GetPowerCoreInfo(profile.DefaultPowerCore);
            // One roll in three favours the default part. A missing part, or one already holding
            // 40 pieces or more, falls through to a random id.
            const bool forStartPart = engine::Random::Range(0, 3) == 0;
            if (forStartPart && startPart && startPart->Piece < PIECES_PER_RANK) {
                offer.Id = startPart->Id;
                // With 32 pieces held this offers 8 to 10, priced at 400 to 500.
                offer.Value =
                    ClampToInt(int64_t{PIECES_PER_RANK} - startPart->Piece + engine::Random::Range(0, 3));
            } else {
                const int kinds = isCore                                      ? Profile::POWER_CORE_COUNT
                                  : offer.OfferType == OfferType::TINY_PIECES ? Profile::TINY_COUNT
                                                                              : Profile::SHIP_COUNT;
                offer.Id = engine::Random::Range(0, kinds);
                offer.Value = engine::Random::Range(2, 5);
            }
            offer.Price = ClampToInt(50 * static_cast<int64_t>(offer.Value));
            break;
        }
        }
        offers.push_back(offer);
    }
    game.OfferInfos = std::move(offers);
}

// Fills up to three places in falling priority: status 0 quests that are in-game, then other
// status 0 quests, then whatever is left. The pointers refer into the live QuestInfos, so they
// dangle once InitDaily refills it.
std::vector<QuestInfo*> DataManager::Get3QuestInfos() {
    auto& quests = Game().QuestInfos;
    std::vector<QuestInfo*> picked;
    auto take = [&](auto wanted) {
        for (QuestInfo& quest : quests) {
            if (picked.size() >= 3) return;
            // The later filters also match quests picked by earlier passes, so those are skipped
            // by address.
            if (std::find(picked.begin(), picked.end(), &quest) != picked.end()) continue;
            if (wanted(quest)) picked.push_back(&quest);
        }
    };
    take([](const QuestInfo& q) { return q.Status == 0 && QuestRules::IsIngame(q); });
    take([](const QuestInfo& q) { return q.Status == 0; });
    take([](const QuestInfo&) { return true; });
    return picked;
}

// Advances every quest by the finished match, then lists those whose value changed first and fills
// up with unchanged ones. The old values must be recorded before UpdateValue, since the comparison
// is the only sign of progress. The returned pointers have the same lifetime as those of
// Get3QuestInfos.
std::vector<QuestInfo*> DataManager::UpdateAndGet3QuestInfosAfterPlay() {
    auto& quests = Game().QuestInfos;
    std::vector<int> before;
    before.reserve(quests.size());
    for (QuestInfo& quest : quests) {
        before.push_back(quest.CurrentValue);
        QuestRules::UpdateValue(quest, MatchData);
    }
    std::vector<QuestInfo*> picked;
    for (size_t i = 0; i < quests.size() && picked.size() < 3; ++i)
        if (quests[i].CurrentValue != before[i]) picked.push_back(&quests[i]);
    for (size_t i = 0; i < quests.size() && picked.size() < 3; ++i)
        if (quests[i].CurrentValue == before[i]) picked.push_back(&quests[i]);
    return picked;
}

void DataManager::UpdateAchieveAfterPlay() {
    for (AchieveInfo& achieve : Game().AchieveInfos)
        AchieveRules::UpdateValue(achieve, MatchData);
}

// Returns null when today's draw does not include the type.
QuestInfo* DataManager::GetQuestInfo(QuestType questType) {
    for (QuestInfo& quest : Game().QuestInfos)
        if (quest.QuestType == questType) return &quest;
    return nullptr;
}

AchieveInfo* DataManager::GetAchieveInfo(AchieveType achieveType) {
    for (AchieveInfo& achieve : Game().AchieveInfos)
        if (achieve.AchieveType == achieveType) return &achieve;
    return nullptr;
}

int DataManager::CountClaimedQuests() const {
    int claimed = 0;
    for (const QuestInfo& quest : Game().QuestInfos)
        if (quest.Status == 2) ++claimed;
    return claimed;
}

// An index outside the table counts as not reached. With four quests claimed, bonuses 0 and 1 are
// reached and 2 is not.
bool DataManager::IsDailyComboReached(int index) const {
    if (index < 0 || index >= static_cast<int>(DAILY_COMBO_QUESTS.size())) return false;
    return CountClaimedQuests() >= DAILY_COMBO_QUESTS[static_cast<size_t>(index)];
}

int DataManager::ClaimDailyCombo(int index) {
    // This also rejects a bad index, which the unchecked array accesses below depend on.
    if (!IsDailyComboReached(index)) return 0;
    DataGame& game = Game();
    // A stored list may be short; the missing flags count as not taken.
    if (game.ReceiveDailyCombo.size() < DAILY_COMBO_REWARD.size())
        game.ReceiveDailyCombo.resize(DAILY_COMBO_REWARD.size(), false);
    if (game.ReceiveDailyCombo[static_cast<size_t>(index)]) return 0;
    game.ReceiveDailyCombo[static_cast<size_t>(index)] = true;
    const int gems = DAILY_COMBO_REWARD[static_cast<size_t>(index)];
    game.PlayerProfile.Gem = ClampToInt(static_cast<int64_t>(game.PlayerProfile.Gem) + gems);
    return gems;
}
