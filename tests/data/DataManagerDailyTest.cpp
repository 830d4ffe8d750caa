/*
 * Checks the daily rollover, the random offers, and the quest, achievement and combo rewards built
 * on the saved game. InitDaily drives most of it: it compares the pinned clock with the stored
 * last time, and on a new day it redraws the quests and offers and clears the claim flags. Matches
 * then reach quests and achievements through a MatchData record, and claiming pays coins or gems
 * into the Profile. The fixture's game document and manager are shared state within a test, so
 * loops replace the document for each case, and seeding the generator makes random draws
 * repeatable.
 */
#include <algorithm>
#include <set>

#include "RulesFixture.h"
#include "data/AchieveRules.h"
#include "data/QuestRules.h"

namespace {

using DailyTest = RulesFixture;

// The full set of products the daily sale may name. The sale test compares sets, so the order here
// does not matter but a missing or extra entry fails.
constexpr const char* GEM_PACKS[] = {"skyvane.package.gem.1", "skyvane.package.gem.2",
                                     "skyvane.package.gem.3", "skyvane.package.gem.4",
                                     "skyvane.package.gem.5", "skyvane.package.gem.6"};

TEST_F(DailyTest, NextDayFollowsTheLocalCalendarDate) {
    struct Case {
        DateTime Last, Now;
        bool Expected;
    };
    // The date counts, not the time elapsed: almost 24 hours within one date is no new day, while
    // one second across midnight is. Month and year take part too, and an earlier date also counts
    // as another day.
    const Case cases[] = {
        {DateTime(2026, 3, 14, 0, 0), DateTime(2026, 3, 14, 23, 59, 59), false},
        {DateTime(2026, 3, 14, 23, 59, 59), DateTime(2026, 3, 15, 0, 0, 0), true},
        {DateTime(2026, 3, 14, 9, 0), DateTime(2026, 4, 14, 9, 0), true}, // same day of the month
        {DateTime(2025, 3, 14, 9, 0), DateTime(2026, 3, 14, 9, 0), true}, // same date a year on
        {DateTime(2026, 3, 15, 8, 0), DateTime(2026, 3, 14, 9, 0), true}, // the clock was set back
        {DateTime(2026, 2, 28, 12, 0), DateTime(2026, 3, 1, 0, 0, 1), true},
    };
    for (const Case& c : cases) {
        Game().DailyRewardLastTime = c.Last.Ticks();
        GameClock::SetNow(c.Now);
        EXPECT_EQ(Dm().NextDay(), c.Expected) << c.Last.ToString() << " -> " << c.Now.ToString();
    }
    Game().DailyRewardLastTime = 0;
    EXPECT_TRUE(Dm().NextDay());
    Game().DailyRewardLastTime = -77; // damaged: some other day
    EXPECT_TRUE(Dm().NextDay());
}

// Expects a list that was just drawn: no progress, nothing claimed, a watch-ads quest in front and
// no type twice. The size check comes first because it guards the access to element 0. A failed
// ASSERT leaves just this helper, so the calling test goes on.
void ExpectFreshQuests(const DataGame& game, size_t count) {
    ASSERT_EQ(game.QuestInfos.size(), count);
    EXPECT_EQ(game.QuestInfos[0].QuestType, QuestType::WATCH_ADS);
    std::set<QuestType> types;
    for (const QuestInfo& q : game.QuestInfos) {
        types.insert(q.QuestType);
        EXPECT_EQ(q.CurrentValue, 0);
        EXPECT_EQ(q.Status, 0);
        EXPECT_EQ(q.Value, QuestRules::VALUES[static_cast<size_t>(q.QuestType)]);
    }
    EXPECT_EQ(types.size(), count) << "a quest type came twice";
}

TEST_F(DailyTest, FirstStartRollsOverAndTheSameDayKeepsTheQuests) {
    // The quests are drawn at random, so many seeds are tried to catch a repeated type that a
    // single draw could miss. Each round starts from a new document, otherwise the second call
    // would fall on the same day and keep the first list.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        Game() = DataGame();
        // Claims left over from an earlier day are set up here, so the checks below prove that the
        // rollover clears them.
        Game().ReceiveDailyCombo = {true, true, true};
        Game().IsClaimedGiftDaily = true;
        Dm().InitDaily();
        ExpectFreshQuests(Game(), 5);
        EXPECT_TRUE(Game().IsDailyBonus);
        EXPECT_TRUE(Dm().IsDailyPremium);
        EXPECT_FALSE(Game().IsClaimedGiftDaily);
        EXPECT_EQ(Game().ReceiveDailyCombo, std::vector<bool>(3, false));
        ASSERT_TRUE(Game().OfferInfos.has_value());
        EXPECT_EQ(Game().OfferInfos->size(), 3u);
        EXPECT_EQ(Game().DailyRewardLastTime, GameClock::Now().Ticks());
    }

    // Later the same day: nothing is redrawn, the bonus stays as the dialog left it.
    const std::vector<QuestInfo> quests = Game().QuestInfos;
    // This progress is a marker: a redraw would put it back to 0, so finding 1 afterwards proves
    // that the list was kept.
    Game().QuestInfos[2].CurrentValue = 1;
    Game().IsDailyBonus = false;
    const std::string sale = Game().ProductSale;
    // The ten hours must stay inside the fixture's starting date, or InitDaily would treat the
    // call as a new day.
    GameClock::Advance(TimeSpan(0, 10, 0, 0));
    Dm().InitDaily();
    EXPECT_EQ(Game().QuestInfos.size(), quests.size());
    EXPECT_EQ(Game().QuestInfos[2].CurrentValue, 1);
    EXPECT_FALSE(Game().IsDailyBonus);
    EXPECT_FALSE(Dm().IsDailyPremium);
    EXPECT_EQ(Game().ProductSale, sale);
    // The stored time moves forward on same-day calls as well, not just on a rollover.
    EXPECT_EQ(Game().DailyRewardLastTime, GameClock::Now().Ticks());

    // An empty list is redrawn even on the same day, without a new daily bonus.
    Game().QuestInfos.clear();
    Dm().InitDaily();
    ExpectFreshQuests(Game(), 5);
    EXPECT_FALSE(Game().IsDailyBonus);

    // A month later on the same day of the month.
    GameClock::SetNow(DateTime(2026, 4, 14, 19, 30));
    Game().QuestInfos[1].CurrentValue = 2;
    Dm().InitDaily();
    ExpectFreshQuests(Game(), 5);
    EXPECT_TRUE(Game().IsDailyBonus);
    EXPECT_TRUE(Dm().IsDailyPremium);
}

TEST_F(DailyTest, VipRankTwoGetsSixQuestsAndRankFiveDoubleRewards) {
    struct Case {
        int Rank;
        size_t Quests;
        int RewardFactor;
    };
    // The ranks stand on both sides of the two steps: 1 and 2 for the sixth quest, 4 and 5 for the
    // doubled reward. The rank is set before InitDaily because the reward is stored in the quest
    // when it is drawn.
    for (const Case& c : {Case{1, 5, 1}, Case{2, 6, 1}, Case{4, 6, 1}, Case{5, 6, 2}, Case{6, 6, 2}}) {
        Game() = DataGame();
        Player().VipRank = c.Rank;
        Dm().InitDaily();
        ExpectFreshQuests(Game(), c.Quests);
        for (const QuestInfo& q : Game().QuestInfos)
            EXPECT_EQ(q.Reward, c.RewardFactor * QuestRules::REWARDS[static_cast<size_t>(q.QuestType)])
                << c.Rank;
    }
}

TEST_F(DailyTest, StageWindowOfWinAndBossQuests) {
    struct Case {
        int OpenStages, Low, High;
        const char* Shown;
    };
    // The window is five stages wide and starts at the last open stage, as a zero-based id. With 7
    // open stages that is id 6, giving 6 to 10, and the text adds 1 to both ends. Near the end it
    // slides back to stay within id 49, so last open stage 48 gives 45 to 49.
    const Case cases[] = {
        {1, 0, 4, "WIN 5 GAME FROM LEVEL 1 TO 5"},
        {7, 6, 10, "WIN 5 GAME FROM LEVEL 7 TO 11"},
        {49, 45, 49, "WIN 5 GAME FROM LEVEL 46 TO 50"}, // last open stage 48
        {50, 45, 49, "WIN 5 GAME FROM LEVEL 46 TO 50"},
    };
    for (const Case& c : cases) {
        Game() = DataGame();
        OpenStages(c.OpenStages);
        Dm().InitDaily();
        // Each drawn quest carries the window, whatever its type, so this check does not depend on
        // which types came up.
        for (const QuestInfo& q : Game().QuestInfos) {
            EXPECT_EQ(q.Value1, c.Low) << c.OpenStages;
            EXPECT_EQ(q.Value2, c.High) << c.OpenStages;
        }
        // Built directly because the random draw may not contain a WIN_GAME quest.
        QuestInfo win;
        QuestRules::Init(win, QuestType::WIN_GAME, c.Low, c.High, 0);
        EXPECT_EQ(QuestRules::GetDes(win), c.Shown);
    }
    // A document whose stage count is below the window never gives negative stages.
    Game() = DataGame();
    Game().MaxStage = 3;
    Dm().InitDaily();
    EXPECT_EQ(Game().QuestInfos[0].Value1, 0);
}

TEST_F(DailyTest, StarterOfferShownOnANewDayOnlyWhenItCanBeBought) {
    struct Case {
        bool Bought;
        int ClearedStage; // -1 none
        bool Premium;
        bool Expected;
    };
    // Clearing stage id 2 is not enough, and id 3 is the lowest that qualifies here. Id 10
    // qualifies with no other stage marked, so the rule is not tied to stage 3 itself. Having
    // bought the pack or holding premium rules the offer out.
    const Case cases[] = {
        {false, 3, false, true}, {false, 2, false, false}, {true, 3, false, false},
        {false, 3, true, false}, {false, 10, false, true}, {false, -1, false, false},
    };
    for (const Case& c : cases) {
        Game() = DataGame();
        Game().StarterPackPurchased = c.Bought;
        Game().IsPremium = c.Premium;
        if (c.ClearedStage >= 0)
            Game().ListStages[static_cast<size_t>(c.ClearedStage)].MissionsStatus[0].IsComplete = true;
        // The flag belongs to the manager and is not reset with the document. Starting from the
        // opposite value proves that InitDaily writes it in both directions.
        Dm().IsShowPremiumOffer = !c.Expected;
        Dm().InitDaily();
        EXPECT_EQ(Dm().IsShowPremiumOffer, c.Expected) << c.Bought << c.ClearedStage << c.Premium;
    }
}

TEST_F(DailyTest, DailyGiftAndSaleStayInTheirRanges) {
    std::set<int> ids;
    std::set<std::string> sales;
    // A rank above 3 doubles the gift. Dividing by the factor lets both ranks share the ranges
    // below: at rank 4 a gift with id 0 lies between 2000 and 18000, which halves to 1000 to 9000.
    // The remainder check catches an amount that was not doubled evenly.
    for (int vip : {0, 4}) {
        Player().VipRank = vip;
        const int factor = vip > 3 ? 2 : 1;
        for (uint64_t seed = 0; seed < 400; ++seed) {
            engine::Random::InitState(seed);
            // Set before each draw so that the check below proves a new sale can be bought again.
            Game().PurchaseSale = true;
            Dm().RandomDailyOffer();
            const int v = Game().DailyGiftValue / factor;
            EXPECT_EQ(Game().DailyGiftValue % factor, 0);
            switch (Game().DailyGiftId) {
            case 0:
                EXPECT_TRUE(v % 1000 == 0 && v >= 1000 && v <= 9000) << v;
                break;
            case 1:
                EXPECT_TRUE(v >= 5 && v <= 14) << v;
                break;
            case 2:
                EXPECT_TRUE(v >= 4 && v <= 9) << v;
                break;
            case 3:
                EXPECT_EQ(v, 1);
                break;
            default:
                ADD_FAILURE() << "gift id " << Game().DailyGiftId;
            }
            ids.insert(Game().DailyGiftId);
            sales.insert(Game().ProductSale);
            EXPECT_TRUE(Game().SaleValue == 2 || Game().SaleValue == 3);
            EXPECT_FALSE(Game().PurchaseSale);
        }
    }
    // Range checks alone would pass if one kind never came up, so the whole run must also have
    // produced all four gifts and all six packs. Cutting down the number of seeds could make these
    // two checks fail.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(sales, std::set<std::string>(std::begin(GEM_PACKS), std::end(GEM_PACKS)));
}

TEST_F(DailyTest, ItemOffers) {
    struct Case {
        int Keys, ShipPieces;
    };
    // The limits are 20 keys and 40 ship pieces. The second case is one short of both, the third
    // meets both exactly, and the last has plenty of keys but still needs 30 pieces.
    for (const Case& c : {Case{0, 0}, Case{19, 39}, Case{20, 40}, Case{35, 10}}) {
        Player().NumKey = c.Keys;
        Player().DefaultShip = 3;
        Player().ShipParts[3].Piece = c.ShipPieces;
        bool sawStartPart = false;
        for (uint64_t seed = 0; seed < 300; ++seed) {
            engine::Random::InitState(seed);
            Dm().RandomItemOffer();
            ASSERT_TRUE(Game().OfferInfos.has_value());
            ASSERT_EQ(Game().OfferInfos->size(), 3u);
            std::multiset<OfferType> types;
            for (const OfferInfo& o : *Game().OfferInfos) {
                types.insert(o.OfferType);
                EXPECT_FALSE(o.IsPurchased);
                switch (o.OfferType) {
                case OfferType::SUPER_BOX:
                    EXPECT_EQ(o.Value, 1);
                    EXPECT_TRUE(o.Price % 10 == 0 && o.Price >= 100 && o.Price <= 140) << o.Price;
                    break;
                // The offer covers the missing keys plus at most two more. With 19 keys that is 1
                // to 3 keys for 60 to 180, and with none it is 20 to 22.
                case OfferType::KEY:
                    EXPECT_LT(c.Keys, 20) << "no key offer from 20 keys on";
                    EXPECT_GE(o.Value, 20 - c.Keys);
                    EXPECT_LE(o.Value, 22 - c.Keys);
                    EXPECT_EQ(o.Price, 60 * o.Value);
                    break;
                default: {
                    const int parts = o.OfferType == OfferType::CORE_PIECES ? 4 : 6;
                    EXPECT_TRUE(o.Id >= 0 && o.Id < parts) << o.Id;
                    EXPECT_EQ(o.Price, 50 * o.Value);
                    // Start-up parts: ship 3 with the case's pieces, wing ship 0 and core 0 with none.
                    const bool isShip = o.OfferType == OfferType::SHIP_PIECES;
                    const int startId = isShip ? 3 : 0;
                    const int have = isShip ? c.ShipPieces : 0;
                    // Piece offers come in two sizes. A small one holds 2 to 4 pieces of some
                    // part, and a top-up holds what the start-up part lacks to reach 40, plus at
                    // most two: 30 to 32 pieces for a ship that has 10.
                    const bool small = o.Value >= 2 && o.Value <= 4;
                    const bool fill =
                        o.Id == startId && have < 40 && o.Value >= 40 - have && o.Value <= 42 - have;
                    EXPECT_TRUE(small || fill) << "value " << o.Value << " id " << o.Id;
                    // The two sizes can overlap. With 39 pieces a top-up is 1 to 3, so just the
                    // value 1 proves that one was drawn, and values 2 and 3 are not counted.
                    if (isShip) sawStartPart = sawStartPart || (fill && !small);
                }
                }
            }
            // Three different kinds, except that a key offer turned into ship pieces may repeat it.
            if (c.Keys < 20) {
                EXPECT_EQ(std::set<OfferType>(types.begin(), types.end()).size(), 3u);
            }
        }
        // The start-up ship is topped up to a full evolution now and then, while it needs pieces.
        EXPECT_EQ(sawStartPart, c.ShipPieces < 40) << c.ShipPieces;
    }
}

TEST_F(DailyTest, RandomNumbersAndWeightedPick) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<int> n = DataManager::RandomNumbers(5, 11);
        ASSERT_EQ(n.size(), 5u);
        EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 5u);
        for (int v : n)
            EXPECT_TRUE(v >= 0 && v < 11);
    }
    // Asking for more numbers than exist returns each one once instead of repeating any. The order
    // is random, hence the sort before comparing.
    std::vector<int> all = DataManager::RandomNumbers(9, 4);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(DataManager::RandomNumbers(-1, 4).empty());
    EXPECT_TRUE(DataManager::RandomNumbers(3, 0).empty());

    std::vector<int> counts(4, 0);
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        engine::Random::InitState(seed);
        // An entry of weight 0 is never picked, and an empty list falls back to index 0.
        EXPECT_EQ(DataManager::RandomId({0, 0, 100}), 2);
        EXPECT_EQ(DataManager::RandomId({}), 0);
        // The weights add up to 90, not 100. Draws below 10 give index 0, the next 50 give index 2
        // and the next 30 give index 3.
        ++counts[static_cast<size_t>(DataManager::RandomId({10, 0, 50, 30}))];
    }
    EXPECT_EQ(counts[1], 0);
    // Draws of 90..99 find no index and give 0, so index 0 gets its 10 % plus those.
    EXPECT_NEAR(counts[0] / 2000.0, 0.20, 0.04);
    EXPECT_NEAR(counts[2] / 2000.0, 0.50, 0.04);
    EXPECT_NEAR(counts[3] / 2000.0, 0.30, 0.04);
}

// Builds a match result with just the fields that quests and achievements look at; the rest keep
// their defaults. The first three arguments are all int, as are the last two, so swapping them
// compiles without complaint.
MatchData Match(int kills, int bosses, int stage, bool win, bool endless, int supers = 0, int booster = 0) {
    MatchData m;
    m.EnemyDestroy = kills;
    m.BossDestroy = bosses;
    m.Stage = stage;
    m.IsWin = win;
    m.IsEndless = endless;
    m.NumUseSuperBooster = supers;
    m.NumBooster = booster;
    return m;
}

TEST_F(DailyTest, QuestAdvanceFromAMatch) {
    struct Case {
        QuestType Type;
        MatchData Played;
        int Gained;
    };
    // Gained is the progress before the target caps it. The stage window 12 to 16 includes both
    // ends, and a boss counts inside it even when the match was lost. The last three rows feed a
    // match full of events to quests that no match may advance.
    const Case cases[] = {
        {QuestType::KILL_ENEMY, Match(30, 0, 0, false, false), 30},
        {QuestType::KILL_ENEMY, Match(30, 0, 0, false, true), 30},
        {QuestType::KILL_ENEMY_ENDLESS, Match(30, 0, 0, false, false), 0},
        {QuestType::KILL_ENEMY_ENDLESS, Match(30, 0, 0, false, true), 30},
        {QuestType::WIN_GAME, Match(0, 0, 12, true, false), 1},
        {QuestType::WIN_GAME, Match(0, 0, 16, true, false), 1},
        {QuestType::WIN_GAME, Match(0, 0, 17, true, false), 0}, // outside 12..16
        {QuestType::WIN_GAME, Match(0, 0, 11, true, false), 0},
        {QuestType::WIN_GAME, Match(0, 0, 14, false, false), 0},
        {QuestType::USER_SUPER_BOOSTER, Match(0, 0, 0, false, false, 2), 2},
        {QuestType::PLAY_ENDLESS_MODE, Match(0, 0, 0, false, true), 1},
        {QuestType::PLAY_ENDLESS_MODE, Match(0, 0, 0, false, false), 0},
        {QuestType::PLAY_NORMAL, Match(0, 0, 0, false, false), 1},
        {QuestType::PLAY_NORMAL, Match(0, 0, 0, false, true), 0},
        {QuestType::DESTROY_BOSS, Match(0, 1, 13, false, false), 1},
        {QuestType::DESTROY_BOSS, Match(0, 1, 30, true, false), 0},
        {QuestType::USE_BOOSTER, Match(0, 0, 0, false, false, 0, 1), 1},
        {QuestType::WATCH_ADS, Match(99, 9, 12, true, false, 9, 1), 0},
        {QuestType::UPGRADE_SHIP, Match(99, 9, 12, true, false, 9, 1), 0},
        {QuestType::UPGRADE_POWER_CORE, Match(99, 9, 12, true, false, 9, 1), 0},
    };
    for (const Case& c : cases) {
        QuestInfo q;
        QuestRules::Init(q, c.Type, 12, 16, 0);
        QuestRules::UpdateValue(q, c.Played);
        // The smaller of target and gain is expected, so a row still holds if its quest has a
        // target below the listed gain.
        EXPECT_EQ(q.CurrentValue, std::min(q.Value, c.Gained)) << static_cast<int>(c.Type);
    }
}

TEST_F(DailyTest, QuestReachesItsTargetOnceAndPaysOnce) {
    QuestInfo q;
    QuestRules::Init(q, QuestType::KILL_ENEMY, 0, 4, 0);
    EXPECT_EQ(QuestRules::GetDes(q), "KILL 250 ENEMIES");
    // Status runs from 0 for running through 1 for reached to 2 for claimed. Here 240 + 30 = 270
    // is cut to the target of 250 and the status becomes 1.
    q.CurrentValue = 240;
    EXPECT_FALSE(QuestRules::IsDone(q));
    QuestRules::UpdateValue(q, Match(30, 0, 0, false, false));
    EXPECT_EQ(q.CurrentValue, 250);
    EXPECT_EQ(q.Status, 1);
    EXPECT_TRUE(QuestRules::IsDone(q));
    QuestRules::AddValue(q, 30);
    EXPECT_EQ(q.CurrentValue, 250);

    Player().Coin = 100;
    // Claim returns the coins it paid, so 100 + 10000 = 10100. It also sets the status to 2, which
    // is why the second call returns 0 and leaves the balance unchanged.
    EXPECT_EQ(QuestRules::Claim(q, Player()), 10000);
    EXPECT_EQ(Player().Coin, 10100);
    EXPECT_EQ(q.Status, 2);
    EXPECT_EQ(QuestRules::Claim(q, Player()), 0);
    QuestRules::AddValue(q, 5); // a claimed quest stays claimed
    EXPECT_EQ(q.Status, 2);
    EXPECT_EQ(Player().Coin, 10100);

    // A running quest pays nothing; UpdateValue sets rather than adds.
    QuestInfo ads;
    QuestRules::Init(ads, QuestType::WATCH_ADS, 0, 4, 0);
    EXPECT_EQ(QuestRules::Claim(ads, Player()), 0);
    QuestRules::UpdateValue(ads, 7);
    EXPECT_EQ(ads.CurrentValue, 1);
    EXPECT_EQ(ads.Status, 1);

    // Huge counts do not wrap.
    QuestInfo kills;
    QuestRules::Init(kills, QuestType::KILL_ENEMY, 0, 4, 0);
    kills.CurrentValue = 200;
    // 200 plus the largest int does not fit in an int, so the addition has to be limited before it
    // is stored. The coin balance below has room for just 1 of the 10000 coins and stops at the
    // maximum in the same way.
    QuestRules::AddValue(kills, std::numeric_limits<int>::max());
    EXPECT_EQ(kills.CurrentValue, 250);
    Player().Coin = std::numeric_limits<int>::max() - 1;
    QuestRules::Claim(kills, Player());
    EXPECT_EQ(Player().Coin, std::numeric_limits<int>::max());

    // A type a damaged save made up: no text, never advanced by a match.
    QuestInfo odd;
    odd.QuestType = static_cast<QuestType>(40);
    // A target of 3 leaves room for progress, so the 0 expected at the end is not merely the
    // effect of a zero target.
    odd.Value = 3;
    EXPECT_EQ(QuestRules::GetDes(odd), "");

    // A stage window a damaged save may hold is shown as stored, not wrapped.
    QuestInfo boss;
    // The text shows stage ids plus 1, and for the upper end that sum is 2147483648, which needs a
    // type wider than int.
    QuestRules::Init(boss, QuestType::DESTROY_BOSS, std::numeric_limits<int>::max() - 4,
                     std::numeric_limits<int>::max(), 0);
    EXPECT_EQ(QuestRules::GetDes(boss), "DESTROY 1 BOSS FROM LEVEL 2147483644 TO 2147483648");
    QuestRules::UpdateValue(odd, Match(10, 1, 0, true, false, 1, 1));
    EXPECT_EQ(odd.CurrentValue, 0);
}

TEST_F(DailyTest, HudAndResultQuestSelection) {
    // Status and progress are written directly, so claimed or finished quests can be set up
    // without playing them through. The two need not be consistent with each other.
    auto quest = [](QuestType type, int status, int current = 0) {
        QuestInfo q;
        QuestRules::Init(q, type, 0, 4, 0);
        q.Status = status;
        q.CurrentValue = current;
        return q;
    };
    Game().QuestInfos = {
        quest(QuestType::WATCH_ADS, 0),
        quest(QuestType::KILL_ENEMY, 2, 250),
        quest(QuestType::UPGRADE_SHIP, 0),
        quest(QuestType::PLAY_NORMAL, 0),
        quest(QuestType::PLAY_ENDLESS_MODE, 1, 3),
        quest(QuestType::USE_BOOSTER, 0, 1),
    };
    auto types = [](const std::vector<QuestInfo*>& list) {
        std::vector<QuestType> out;
        for (const QuestInfo* q : list)
            out.push_back(q->QuestType);
        return out;
    };
    // Running in-match quests first, then other running ones, then anything.
    EXPECT_EQ(types(Dm().Get3QuestInfos()),
              (std::vector<QuestType>{QuestType::PLAY_NORMAL, QuestType::USE_BOOSTER, QuestType::WATCH_ADS}));
    // With these two no longer running, no in-match quest is left to lead. The running entries 0
    // and 2 come first, and the free place goes to the earliest remaining entry, even though that
    // kill quest is already claimed.
    Game().QuestInfos[3].Status = 2;
    Game().QuestInfos[5].Status = 1;
    EXPECT_EQ(types(Dm().Get3QuestInfos()),
              (std::vector<QuestType>{QuestType::WATCH_ADS, QuestType::UPGRADE_SHIP, QuestType::KILL_ENEMY}));

    // After a campaign match with a booster: the quests that moved come first.
    Game().QuestInfos[3].Status = 0;
    Game().QuestInfos[5].Status = 0;
    // The match moves PLAY_NORMAL and USE_BOOSTER. Its 12 kills change nothing because the kill
    // quest is at its cap, so the third place is filled from the front of the list.
    Dm().MatchData = Match(12, 0, 0, false, false, 0, 1);
    EXPECT_EQ(types(Dm().UpdateAndGet3QuestInfosAfterPlay()),
              (std::vector<QuestType>{QuestType::PLAY_NORMAL, QuestType::USE_BOOSTER, QuestType::WATCH_ADS}));
    EXPECT_EQ(Game().QuestInfos[1].CurrentValue, 250); // claimed kill quest: already at its cap
    EXPECT_EQ(Game().QuestInfos[1].Status, 2);
    EXPECT_EQ(Game().QuestInfos[5].CurrentValue, 2);
    // An endless match moves nothing here, as the endless quest has already reached its target.
    // The result is then the first three entries in list order, with the claimed kill quest
    // included. Get3QuestInfos differs in this, since it prefers running quests.
    Dm().MatchData = Match(0, 0, 0, false, true);
    EXPECT_EQ(types(Dm().UpdateAndGet3QuestInfosAfterPlay()),
              (std::vector<QuestType>{QuestType::WATCH_ADS, QuestType::KILL_ENEMY, QuestType::UPGRADE_SHIP}));

    // The result points into the saved list, so it must not be used after the list is resized or
    // replaced.
    EXPECT_EQ(Dm().GetQuestInfo(QuestType::UPGRADE_SHIP), &Game().QuestInfos[2]);
    EXPECT_EQ(Dm().GetQuestInfo(QuestType::DESTROY_BOSS), nullptr);
    // With fewer than three quests the result is simply shorter, without null entries to fill it
    // up.
    Game().QuestInfos.resize(2);
    EXPECT_EQ(Dm().Get3QuestInfos().size(), 2u);
    Game().QuestInfos.clear();
    EXPECT_TRUE(Dm().Get3QuestInfos().empty());
    EXPECT_TRUE(Dm().UpdateAndGet3QuestInfosAfterPlay().empty());
}

TEST_F(DailyTest, AchievementLadder) {
    AchieveInfo* kills = Dm().GetAchieveInfo(AchieveType::KILL_ENEMY);
    ASSERT_NE(kills, nullptr);
    // Writing the count directly does not touch the status. It takes the advance below, even one
    // with no kills, to compare 25000 with the first target of 10000 and make the step claimable.
    kills->CurrentValue = 25000;
    Dm().MatchData = Match(0, 0, 0, false, false);
    Dm().UpdateAchieveAfterPlay();
    EXPECT_EQ(kills->Status, 1);
    EXPECT_EQ(AchieveRules::NextValue(*kills), 10000);

    Player().Gem = 0;
    EXPECT_EQ(AchieveRules::Claim(*kills, Player()), 10);
    EXPECT_EQ(kills->Level, 1);
    EXPECT_EQ(kills->Status, 0); // claimable again at the next advance, not at once
    EXPECT_EQ(kills->CurrentValue, 25000);
    EXPECT_EQ(AchieveRules::Claim(*kills, Player()), 0);
    Dm().MatchData = Match(40, 0, 0, false, false);
    Dm().UpdateAchieveAfterPlay();
    EXPECT_EQ(kills->Status, 1);
    EXPECT_EQ(kills->CurrentValue, 25040);
    EXPECT_EQ(AchieveRules::Claim(*kills, Player()), 20);
    EXPECT_EQ(kills->Level, 2);
    // 25040 + 30000 = 55040 passes the last target of 50000. Claiming the final step sets the
    // status to 2 and leaves the level at 2, the last step of the table. The gems add up to 10 +
    // 20 + 50 = 80.
    AchieveRules::AddValue(*kills, 30000);
    EXPECT_EQ(AchieveRules::Claim(*kills, Player()), 50);
    EXPECT_EQ(kills->Status, 2); // the ladder is finished for good
    EXPECT_EQ(kills->Level, 2);
    AchieveRules::AddValue(*kills, 100000);
    EXPECT_EQ(kills->Status, 2);
    EXPECT_EQ(AchieveRules::Claim(*kills, Player()), 0);
    EXPECT_EQ(Player().Gem, 80);

    // A match counts bosses and plays; upgrades and stars are counted by the screens.
    Dm().MatchData = Match(5, 2, 0, true, false);
    Dm().UpdateAchieveAfterPlay();
    EXPECT_EQ(Dm().GetAchieveInfo(AchieveType::DESTROY_BOSS)->CurrentValue, 2);
    EXPECT_EQ(Dm().GetAchieveInfo(AchieveType::PLAY)->CurrentValue, 3); // every match so far
    EXPECT_EQ(Dm().GetAchieveInfo(AchieveType::UPGRADE_MAIN)->CurrentValue, 0);
    AchieveInfo* stars = Dm().GetAchieveInfo(AchieveType::COLLECT_STARS);
    // UpdateValue takes the new total, not an increment, and reaching the target exactly is
    // enough: 49 stays open and 50 completes the step.
    AchieveRules::UpdateValue(*stars, 49);
    EXPECT_EQ(stars->Status, 0);
    AchieveRules::UpdateValue(*stars, 50);
    EXPECT_EQ(stars->Status, 1);
}

TEST_F(DailyTest, AchievementTablesAndDamagedRecords) {
    struct Case {
        AchieveType Type;
        int Level, Target, Reward;
    };
    // The targets differ by type, while the reward follows the step alone: 10, 20 and 50 gems for
    // levels 0, 1 and 2.
    const Case cases[] = {
        {AchieveType::KILL_ENEMY, 2, 50000, 50},
        {AchieveType::DESTROY_BOSS, 1, 50, 20},
        {AchieveType::COLLECT_STARS, 0, 50, 10},
        {AchieveType::UNLOCK_CARD, 2, 15, 50},
        {AchieveType::UPGRADE_MAIN, 1, 100, 20},
        {AchieveType::UPGRADE_TINY, 2, 100, 50},
        {AchieveType::UPGRADE_POWER_CORE, 0, 10, 10},
        {AchieveType::PLAY, 2, 1000, 50},
        // Steps outside 0..2 read the nearest one.
        {AchieveType::PLAY, 5, 1000, 50},
        {AchieveType::PLAY, -2, 200, 10},
    };
    for (const Case& c : cases) {
        AchieveInfo a(c.Type);
        a.Level = c.Level;
        EXPECT_EQ(AchieveRules::NextValue(a), c.Target) << static_cast<int>(c.Type) << "/" << c.Level;
        EXPECT_EQ(AchieveRules::Reward(a), c.Reward) << static_cast<int>(c.Type) << "/" << c.Level;
    }
    // A type outside the table can still count, but no total makes it claimable, so the status
    // stays 0 even at the largest int.
    AchieveInfo unknown(static_cast<AchieveType>(12));
    AchieveRules::AddValue(unknown, std::numeric_limits<int>::max());
    AchieveRules::AddValue(unknown, 5); // saturates instead of wrapping
    EXPECT_EQ(unknown.CurrentValue, std::numeric_limits<int>::max());
    EXPECT_EQ(unknown.Status, 0);

    AchieveInfo past(AchieveType::PLAY);
    // A claimable record beyond the last step pays that step's 50 gems once and is then closed
    // with status 2.
    past.Level = 7;
    past.Status = 1;
    EXPECT_EQ(AchieveRules::Claim(past, Player()), 50);
    EXPECT_EQ(past.Status, 2);

    Game().AchieveInfos.clear();
    EXPECT_EQ(Dm().GetAchieveInfo(AchieveType::PLAY), nullptr);
    Dm().UpdateAchieveAfterPlay(); // nothing to advance, nothing breaks
}

TEST_F(DailyTest, DailyComboBonuses) {
    Game().QuestInfos.assign(6, QuestInfo());
    Player().Gem = 0;
    // The argument is the total number of claimed quests from the front, not an increment, so the
    // later calls may safely overlap the earlier ones.
    auto claimQuests = [&](int n) {
        for (int i = 0; i < n; ++i)
            Game().QuestInfos[static_cast<size_t>(i)].Status = 2;
    };
    // One claimed quest is too few for the first combo and two are enough. Claiming a combo that
    // is not reached returns 0 and does not mark it as taken, so it can still be claimed later.
    claimQuests(1);
    EXPECT_FALSE(Dm().IsDailyComboReached(0));
    EXPECT_EQ(Dm().ClaimDailyCombo(0), 0);
    claimQuests(2);
    EXPECT_TRUE(Dm().IsDailyComboReached(0));
    EXPECT_FALSE(Dm().IsDailyComboReached(1));
    EXPECT_EQ(Dm().ClaimDailyCombo(0), 5);
    EXPECT_EQ(Dm().ClaimDailyCombo(0), 0); // once a day
    EXPECT_EQ(Dm().ClaimDailyCombo(1), 0);
    claimQuests(6);
    Game().ReceiveDailyCombo = {true}; // short list from a damaged save
    // Entries missing from the short list count as not taken, and the list is extended as needed.
    // Combo 0 stays marked, and the indexes 3 and -1 pay nothing. The total is 5 + 10 + 20 = 35
    // gems.
    EXPECT_EQ(Dm().ClaimDailyCombo(1), 10);
    EXPECT_EQ(Dm().ClaimDailyCombo(2), 20);
    EXPECT_EQ(Dm().ClaimDailyCombo(3), 0);
    EXPECT_EQ(Dm().ClaimDailyCombo(-1), 0);
    EXPECT_EQ(Player().Gem, 35);
    EXPECT_EQ(Game().ReceiveDailyCombo, std::vector<bool>(3, true));

    // The next day starts with no combo taken.
    GameClock::Advance(TimeSpan(1, 0, 0, 0));
    Dm().InitDaily();
    EXPECT_EQ(Game().ReceiveDailyCombo, std::vector<bool>(3, false));
    // The redraw replaced the claimed quests, so the count that the combos depend on starts again
    // from 0.
    EXPECT_EQ(Dm().CountClaimedQuests(), 0);
}

} // namespace
