/*
 * Runs the DataManager rules against a player document that each test edits by hand: limits,
 * prices, rewards, progress, card buffs and strength points. Most tests write fields through
 * Player() or Game() and then compare what Dm() returns, so rules that read the document have to
 * pick up its current values on each call. Price and strength tests lend the service tables or a
 * part provider of their own, with numbers chosen so that a result shows which record was read.
 * Many cases feed short lists, unknown ids or missing tables, where a fallback value is expected
 * instead of an out-of-range read. The last test steps outside the fixture to check that FreshGame
 * puts lent pointers back.
 */
#include "data/DataManager.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "RulesFixture.h"
#include "data/CharacterInfo.h"
#include "engine/Content.h"
#include "engine/Log.h"

namespace {

using DataManagerTest = RulesFixture;

// Only VipRank is written for each row, so the four limits must come from the stored rank and not
// from the VIP points.
TEST_F(DataManagerTest, LimitsByVipRank) {
    struct Case {
        int Rank, Energy, Chest, Second, Quests;
    };
    const Case cases[] = {
        {0, 20, 10, 1, 5},
        {1, 25, 9, 1, 5},
        {2, 25, 9, 2, 6},
        {3, 30, 8, 2, 6},
        {4, 30, 8, 3, 6},
        {5, 35, 8, 3, 6},
        {6, 35, 7, 3, 6},
        // Ranks a damaged save may hold fall into the nearest band.
        {-4, 20, 10, 1, 5},
        {99, 35, 7, 3, 6},
    };
    for (const Case& c : cases) {
        Player().VipRank = c.Rank;
        EXPECT_EQ(Dm().MaxEnergy(), c.Energy) << c.Rank;
        EXPECT_EQ(Dm().StarChestRequire(), c.Chest) << c.Rank;
        EXPECT_EQ(Dm().SecondChange(), c.Second) << c.Rank;
        EXPECT_EQ(Dm().NumQuest(), c.Quests) << c.Rank;
    }
}

TEST_F(DataManagerTest, VipPointsRaiseTheRankButNeverLowerIt) {
    struct Case {
        int Points, Rank, Add, WantPoints, WantRank;
    };
    // A total that lands exactly on a threshold already counts: 4999 + 1 = 5000 gives rank 4. One
    // addition may skip ranks, as 20000 points lead from rank 0 straight to 6, while 100 points
    // are still rank 0. In the last row the plain int sum would overflow, so the total has to stop
    // at the largest int.
    const Case cases[] = {
        {0, 0, 600, 600, 1},
        {0, 0, 50, 50, 0},
        {90, 0, 10, 100, 0},
        {0, 0, 20000, 20000, 6},
        {4999, 3, 1, 5000, 4},
        // A rank above what the points say (older document) is kept.
        {0, 5, 600, 600, 5},
        // No wrap-around on absurd totals.
        {std::numeric_limits<int>::max() - 5, 6, 100, std::numeric_limits<int>::max(), 6},
    };
    for (const Case& c : cases) {
        Player().VipPoint = c.Points;
        Player().VipRank = c.Rank;
        Dm().AddVipPoint(c.Add);
        EXPECT_EQ(Player().VipPoint, c.WantPoints) << c.Points << "+" << c.Add;
        EXPECT_EQ(Player().VipRank, c.WantRank) << c.Points << "+" << c.Add;
    }
}

TEST_F(DataManagerTest, RewardFormulas) {
    // The values fit one gem per full 75 gold with a minimum of 1: 149 / 75 is 1 and 150 / 75 is
    // 2, while 0, 74 and a negative amount are lifted to 1.
    EXPECT_EQ(DataManager::ConvertGoldToGem(0), 1);
    EXPECT_EQ(DataManager::ConvertGoldToGem(74), 1);
    EXPECT_EQ(DataManager::ConvertGoldToGem(149), 1);
    EXPECT_EQ(DataManager::ConvertGoldToGem(150), 2);
    EXPECT_EQ(DataManager::ConvertGoldToGem(-500), 1);
    // The first three values fit 1000 + 100 x stage + 600 x mode, so stage 49 in mode 2 gives 1000
    // + 4900 + 1200 = 7100. With the largest int as the stage the sum no longer fits, and the
    // result must stay at the int limit instead of wrapping.
    EXPECT_EQ(DataManager::GetMissionReward(0, 0), 1000);
    EXPECT_EQ(DataManager::GetMissionReward(49, 2), 7100);
    EXPECT_EQ(DataManager::GetMissionReward(4, 1), 2000);
    EXPECT_EQ(DataManager::GetMissionReward(std::numeric_limits<int>::max(), 2),
              std::numeric_limits<int>::max());
    // Both endless formulas grow from index 0 and count it as one step: 200 x (7 + 1) = 1600 for
    // the reward and 50 x (3 + 1) = 200 for the mission.
    EXPECT_EQ(DataManager::GetRewardEndless(0), 200);
    EXPECT_EQ(DataManager::GetRewardEndless(7), 1600);
    EXPECT_EQ(DataManager::GetMissionEndless(0), 50);
    EXPECT_EQ(DataManager::GetMissionEndless(3), 200);
}

TEST_F(DataManagerTest, StarsAndStageProgress) {
    EXPECT_EQ(Dm().CountStars(), 0);
    EXPECT_EQ(Dm().LastStage(), 0); // only stage 0 is open in a new document
    EXPECT_EQ(Dm().LastCompleteStage(), 0);

    OpenStages(5);
    EXPECT_EQ(Dm().LastStage(), 4);
    // The nine missions of a stage lie in groups of three, one group per mode. Indices 0 and 1
    // fall into mode 0, 4 into mode 1 and 8 into mode 2, which gives the {2, 1, 1} expected below.
    auto& missions = Game().ListStages[3].MissionsStatus;
    for (int j : {0, 1, 4, 8})
        missions[static_cast<size_t>(j)].IsComplete = true;
    Game().ListStages[7].MissionsStatus[3].IsComplete = true; // mode 1 only: not a normal clear
    // Four stars from stage 3 and one from stage 7. The last complete stage is still 3, although
    // mission 2 of its mode 0 is open: one normal star is enough, and stage 7 has none.
    EXPECT_EQ(Dm().CountStars(), 5);
    EXPECT_EQ(Dm().StarOfStage(3), (std::array<int, 3>{2, 1, 1}));
    EXPECT_EQ(Dm().LastCompleteStage(), 3);
    EXPECT_EQ(Dm().StarOfStage(-1), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Dm().StarOfStage(50), (std::array<int, 3>{0, 0, 0}));

    OpenStages(50);
    EXPECT_EQ(Dm().LastStage(), 49);
    // Stage lists a damaged document left short or empty.
    Game().ListStages.resize(30);
    // Every stage was opened before the cut, so the answer has to follow the shortened list and
    // give its last index, 29.
    EXPECT_EQ(Dm().LastStage(), 29);
    // With two entries left only part of mode 0 exists. Mission 1 still counts there, and modes 1
    // and 2 must give 0 without reading past the end.
    Game().ListStages[12].MissionsStatus.resize(2);
    Game().ListStages[12].MissionsStatus[1].IsComplete = true;
    EXPECT_EQ(Dm().StarOfStage(12), (std::array<int, 3>{1, 0, 0}));
    Game().ListStages.clear();
    EXPECT_EQ(Dm().LastStage(), 0);
    EXPECT_EQ(Dm().LastCompleteStage(), 0);
    EXPECT_EQ(Dm().CountStars(), 0);
}

TEST_F(DataManagerTest, MaxShipLevel) {
    EXPECT_EQ(Dm().MaxShipLevel(), 0);
    Player().ShipParts[3].Level = 17;
    Player().ShipParts[1].Level = 9;
    EXPECT_EQ(Dm().MaxShipLevel(), 17);
    // An empty list has no maximum, so 0 is the agreed answer, the same as for ships that are all
    // at level 0.
    Player().ShipParts.clear();
    EXPECT_EQ(Dm().MaxShipLevel(), 0);
}

// Builds a table in which each cell names its own position: the price is 1000 x (id + 1) + row. A
// result of 3010 can therefore only come from part 2, row 10, as long as there are fewer than 1000
// rows.
PriceUpgradePartData MakePrices(int rows, int parts) {
    PriceUpgradePartData table;
    for (int r = 0; r < rows; ++r) {
        PriceUpgradePartData::Param row;
        row.Level = r;
        for (int id = 0; id < parts; ++id)
            row.PriceUpgrade.push_back(1000 * (id + 1) + r);
        table.Params.push_back(row);
    }
    return table;
}

TEST_F(DataManagerTest, UpgradePricesByRow) {
    const PriceUpgradePartData ships = MakePrices(50, 6);
    const PriceUpgradePartData tinies = MakePrices(70, 6);
    const PriceUpgradePartData cores = MakePrices(70, 4);
    // The service keeps plain pointers to these local tables, so they must be taken back before
    // the test returns. The end of the test does that and uses the empty state for its last
    // checks.
    Dm().PriceUpgradeShipData = &ships;
    Dm().PriceUpgradeTinyShipData = &tinies;
    Dm().PriceUpgradePowerCoreData = &cores;

    struct Case {
        int Id, Level, Ship, Tiny, Core;
    };
    // The 70-row tables end at row 69, so levels 70 and 95 both give 4 x 1000 + 69 = 4069 for part
    // 3, and level -3 reads row 0. The core table has only four parts, which is why id 5 costs
    // 6002 for ships and 0 for cores.
    const Case cases[] = {
        {0, 0, 1000, 1000, 1000},
        {2, 10, 3010, 3010, 3010},
        {1, 49, 2049, 2049, 2049},
        {1, 50, 0, 2050, 2050}, // the main-ship table ends at 50 rows: free beyond it
        {3, 69, 0, 4069, 4069},
        {3, 70, 0, 4069, 4069}, // the last level reads the row before
        // Levels and ids a damaged save may hold: clamped into the table, unknown parts 0.
        {3, 95, 0, 4069, 4069},
        {0, -3, 1000, 1000, 1000},
        {5, 2, 6002, 6002, 0},
        {6, 2, 0, 0, 0},
        {-1, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dm().GetUpgradePriceShip(c.Id, c.Level), c.Ship) << c.Id << "@" << c.Level;
        EXPECT_EQ(Dm().GetUpgradePriceTinyShip(c.Id, c.Level), c.Tiny) << c.Id << "@" << c.Level;
        EXPECT_EQ(Dm().GetUpgradePricePowercore(c.Id, c.Level), c.Core) << c.Id << "@" << c.Level;
    }

    // The wing-ship price writes the level it was asked for to the debug log.
    std::string log;
    // The message is written at Debug level, so the minimum is lowered for this one call. Level
    // and capture are set back before the check, because the capture points to a local string.
    engine::Log::SetCapture(&log);
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    Dm().GetUpgradePriceTinyShip(2, 70);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    engine::Log::SetCapture(nullptr);
    // The logged number must be the level that was passed in, 70, even though the price itself is
    // read from row 69.
    EXPECT_NE(log.find("当前等级=70"), std::string::npos) << log;

    Dm().PriceUpgradeShipData = Dm().PriceUpgradeTinyShipData = Dm().PriceUpgradePowerCoreData = nullptr;
    EXPECT_EQ(Dm().GetUpgradePriceShip(0, 0), 0);
    EXPECT_EQ(Dm().GetUpgradePriceTinyShip(0, 70), 0);
    EXPECT_EQ(Dm().GetUpgradePricePowercore(0, 0), 0);
}

TEST_F(DataManagerTest, ImportLoadsTheAuthoredTablesAndProducts) {
    Dm().ImportData();
    // These are ASSERTs because the pointers are dereferenced below; a missing table must end the
    // test here rather than crash it.
    ASSERT_NE(Dm().PriceUpgradeShipData, nullptr);
    ASSERT_NE(Dm().PriceUpgradeTinyShipData, nullptr);
    ASSERT_NE(Dm().PriceUpgradePowerCoreData, nullptr);
    ASSERT_NE(Dm().PriceUnlockShipData, nullptr);
    ASSERT_NE(Dm().PriceUnlockTinyShipData, nullptr);
    ASSERT_NE(Dm().PriceUnlockPowerCoreData, nullptr);
    ASSERT_NE(Dm().CardsData, nullptr);

    // Ties an upgrade table to the unlock table of the same kind and to the number of parts both
    // must cover.
    struct Kind {
        const PriceUpgradePartData* Table;
        const PriceUnlockPartData* Unlock;
        int Parts;
    };
    for (const Kind& k : {Kind{Dm().PriceUpgradeShipData, Dm().PriceUnlockShipData, 6},
                          Kind{Dm().PriceUpgradeTinyShipData, Dm().PriceUnlockTinyShipData, 6},
                          Kind{Dm().PriceUpgradePowerCoreData, Dm().PriceUnlockPowerCoreData, 4}}) {
        // The wing and core checks below ask for levels 69 and 70, so the tables need a row 69.
        ASSERT_GE(k.Table->Params.size(), 70u);
        for (int id = 0; id < k.Parts; ++id) {
            // Starting from 0 also makes the first price prove itself positive; after that each
            // row must cost strictly more than the one before.
            int previous = 0;
            for (size_t row = 0; row < k.Table->Params.size(); ++row) {
                ASSERT_EQ(k.Table->Params[row].PriceUpgrade.size(), static_cast<size_t>(k.Parts));
                const int price = k.Table->Params[row].PriceUpgrade[static_cast<size_t>(id)];
                EXPECT_GT(price, previous) << "part " << id << " row " << row;
                previous = price;
            }
            // The unlock entry agrees with the screens' rule: 100 x the first upgrade.
            const UnlockCondition* unlock = k.Unlock->GetCondition(id);
            ASSERT_NE(unlock, nullptr);
            EXPECT_EQ(unlock->GoldValue, 100 * k.Table->Params[0].PriceUpgrade[static_cast<size_t>(id)]);
            EXPECT_EQ(unlock->CurrencyType, CURRENCY_UNIT::BOTH);
        }
    }
    for (int id = 0; id < 6; ++id)
        EXPECT_EQ(Dm().GetUpgradePriceTinyShip(id, 70), Dm().GetUpgradePriceTinyShip(id, 69));
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(Dm().GetUpgradePricePowercore(id, 70), Dm().GetUpgradePricePowercore(id, 69));

    ASSERT_EQ(Dm().CardsData->Params.size(), 7u);
    for (size_t t = 0; t < 7; ++t) {
        const CardInfo& card = Dm().CardsData->Params[t];
        // A card's position in the table must equal its CardId, and each of its lists holds one
        // entry per card level, three in all.
        EXPECT_EQ(card.CardId, static_cast<int>(t));
        EXPECT_EQ(card.CardValues.size(), 3u);
        EXPECT_EQ(card.RequireStars.size(), 3u);
        EXPECT_EQ(card.RequireVip.size(), 3u);
        EXPECT_EQ(card.PriceGold.size(), 3u);
    }

    ASSERT_EQ(Dm().ProductInfo.size(), 9u);
    const ProductInfo* pack = Dm().GetProductInfo("skyvane.package.gem.3");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Id, 3);
    EXPECT_EQ(pack->Value, 2000);
    EXPECT_EQ(pack->VipPoint, 1000);
    EXPECT_FLOAT_EQ(pack->Price, 3.99f);
    EXPECT_EQ(Dm().GetProductInfo("skyvane.product.starter")->Value, 2000);
    EXPECT_EQ(Dm().GetProductInfo("skyvane.package.gem.7"), nullptr);
    EXPECT_EQ(Dm().GetProductInfo("SKYVANE.PACKAGE.GEM.3"), nullptr); // ordinal comparison
    EXPECT_EQ(Dm().GetProductInfo(""), nullptr);

    // A new content root drops the content cache; the imported tables stay readable.
    const int tinyPrice = Dm().GetUpgradePriceTinyShip(3, 12);
    // Setting the same root again is enough to drop the cache. The price taken beforehand shows
    // that the contents are unchanged and not merely that the pointers are non-null.
    const std::filesystem::path root = engine::Content::Root();
    engine::Content::SetRoot(root);
    EXPECT_EQ(Dm().GetUpgradePriceTinyShip(3, 12), tinyPrice);
    ASSERT_EQ(Dm().CardsData->Params.size(), 7u);
    EXPECT_EQ(Dm().CardsData->Params[6].CardId, 6);
    EXPECT_EQ(Dm().PriceUnlockShipData->Params.size(), 6u);
}

TEST_F(DataManagerTest, CardBuffsSumTheOwnedLevels) {
    // The index into this list is the card type: 1 is LUCKY, 4 the main ship's damage, 5 the wing
    // ships' damage, 6 the hit points. Each unlocked level adds its own value, so a higher level
    // does not replace a lower one.
    auto& cards = Player().CardsInfo;
    EXPECT_EQ(Dm().GetTotalBuffCard(CardType::LUCKY), 0.0f);
    cards[1].IsUnlock = {true, true, true};
    EXPECT_FLOAT_EQ(Dm().GetTotalBuffCard(CardType::LUCKY), 2 + 20 + 200);
    cards[4].IsUnlock = {false, false, true};
    EXPECT_FLOAT_EQ(Dm().GetTotalBuffCard(CardType::MAIN_SHIP_DAMAGE), 500);
    // Short or over-long level lists, an unknown type, a missing table.
    cards[5].IsUnlock = {true};
    EXPECT_FLOAT_EQ(Dm().GetTotalBuffCard(CardType::SUB_SHIP_DAMAGE), 6);
    // The list has five entries but a card has only three levels. Entries 3 and 4 are ignored,
    // which leaves the 7 of the first level.
    cards[6].IsUnlock = {true, false, false, true, true};
    EXPECT_FLOAT_EQ(Dm().GetTotalBuffCard(CardType::HP_MAXIMIZED), 7);
    EXPECT_EQ(Dm().GetTotalBuffCard(static_cast<CardType>(9)), 0.0f);
    // Type 4 now lies past the end of the list, so its earlier buff of 500 must turn into 0.
    cards.resize(3);
    EXPECT_EQ(Dm().GetTotalBuffCard(CardType::MAIN_SHIP_DAMAGE), 0.0f);
    Dm().CardsData = nullptr;
    EXPECT_EQ(Dm().GetTotalBuffCard(CardType::LUCKY), 0.0f);
}

TEST_F(DataManagerTest, MagnetRange) {
    EXPECT_FLOAT_EQ(Dm().GetMagnetRange(), 0.7f);
    Player().CardsInfo[0].IsUnlock = {true, false, true}; // 1 % and 100 % of 0.7
    EXPECT_FLOAT_EQ(Dm().GetMagnetRange(), 0.7f + 0.007f + 0.7f);
    // The booster sets a fixed range of 10 and the card percentages are not added to it, so
    // clearing the cards afterwards changes nothing.
    Dm().ListBoosters[static_cast<size_t>(BoosterType::MAGNET)] = true;
    EXPECT_EQ(Dm().GetMagnetRange(), 10.0f);
    Player().CardsInfo.clear();
    EXPECT_EQ(Dm().GetMagnetRange(), 10.0f);
    Dm().ListBoosters = {};
    EXPECT_FLOAT_EQ(Dm().GetMagnetRange(), 0.7f);
    // A magnet authored wider gets the cards' percentages of its own radius.
    Player().CardsInfo.resize(1);
    Player().CardsInfo[0].IsUnlock = {true, false, true};
    EXPECT_FLOAT_EQ(Dm().GetMagnetRange(1.5f), 1.5f + 0.015f + 1.5f);
}

TEST_F(DataManagerTest, DropRatesCarryTheLuckyBonus) {
    // LUCKY levels are 2, 20 and 200: the middle one alone gives +20 %.
    Player().CardsInfo[1].IsUnlock = {false, true, false};
    // The bonus is a share of the record's own rate: 10 x 1.2 = 12 here, and 2.5 x 1.2 = 3 for the
    // enemy's damaged drop.
    PartInfo part;
    part.DeadDropRate = 10;
    EXPECT_FLOAT_EQ(part.GetDeadDropRate(), 12);
    CharacterInfo enemy;
    enemy.DeadDropRate = 10;
    enemy.DamagedDropRate = 2.5f;
    EXPECT_FLOAT_EQ(enemy.GetDeadDropRate(), 12);
    EXPECT_FLOAT_EQ(enemy.GetDamagedDropRate(), 3);
    // The part itself is not touched again, so falling back to 10 shows that the bonus is looked
    // up on each call and not stored in the record.
    Player().CardsInfo[1].IsUnlock = {false, false, false};
    EXPECT_FLOAT_EQ(part.GetDeadDropRate(), 10);
}

// Serves one weapon record for every part id below 6, so differences between results come only
// from level, rank, card and the ship's own rule. Tests may change Main before a call, because the
// provider hands out its address and not a copy.
class StrengthTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        Main.Damage = 10;
        Main.IncreaseDamage = 2;
        Main.MaxBulletAmount = 3;
        Main.AttackSpeed = 0.5f;
        Main.IncreaseAttackSpeed = 0.05f;
        Main.MaxAttackSpeed = 0.2f;
        Main.Hp = 100;
        Main.IncreaseHp = 10;
        // The provider captures this fixture, so it may only be called while the test object
        // lives. It notes each request before answering, which lets a test check which kind and id
        // were asked for.
        Dm().SetPartInfoProvider([this](PartType kind, int id) -> const PartInfo* {
            Asked.push_back({kind, id});
            return id < 6 ? &Main : nullptr;
        });
    }
    PartInfo Main;
    std::vector<std::pair<PartType, int>> Asked;
};

// The points are damage / interval x 10 x bullets + hit points. At level 5 the damage is 10 + 5 x
// 2 = 20, the interval 0.5 - 5 x 0.05 = 0.25 s and the hit points 100 + 5 x 10 = 150. One bullet
// line gives 20 / 0.25 x 10 = 800, and three give 2400 + 150 = 2550.
TEST_F(StrengthTest, MainAndWingShipPoints) {
    struct Case {
        PartType Kind;
        int Id, Level, Rank;
        bool Card; // MAIN_SHIP_DAMAGE / SUB_SHIP_DAMAGE level 1 (+50 % / +60 %)
        int Expected;
    };
    // Level 5: base 20, 0.25 s between volleys, hp 150.
    const Case cases[] = {
        {PartType::MAIN, 0, 5, 0, false, 3 * 800 + 150},
        {PartType::MAIN, 0, 5, 1, false, 3 * 1600 + 150}, // rank S doubles damage
        {PartType::MAIN, 2, 5, 0, false, 3600 + 150},     // ship 2 fires half again as many
        {PartType::MAIN, 1, 5, 0, true, 3 * 1200 + 150},  // +50 %
        {PartType::MAIN, 0, 0, 0, false, 3 * 200 + 100},  // level 0: 10 / 0.5 x 10
        {PartType::SUB, 0, 5, 1, false, 6 * 800 + 150},   // wing 0 doubles bullets; rank no effect
        {PartType::SUB, 3, 5, 0, true, static_cast<int>(3 * (32.0f / 0.25f * 10.0f) + 150)}, // +60 %
        // Level 10 reaches 0 s: the weapon's 0.2 s floor is used. Level 12 goes negative: same.
        {PartType::MAIN, 0, 10, 0, false, static_cast<int>(3 * (30.0f / 0.2f * 10.0f)) + 200},
        {PartType::MAIN, 0, 12, 0, false, static_cast<int>(3 * (34.0f / 0.2f * 10.0f)) + 220},
    };
    for (const Case& c : cases) {
        const bool isMain = c.Kind == PartType::MAIN;
        // Main and wing ships keep their levels and ranks in separate lists. Level, rank and card
        // are written anew for every row, since several rows reuse part 0 and would otherwise
        // inherit earlier values.
        Part& part = isMain ? Player().ShipParts[static_cast<size_t>(c.Id)]
                            : Player().TinyParts[static_cast<size_t>(c.Id)];
        part.Level = c.Level;
        part.Rank = c.Rank;
        // Only the middle level is switched, so the buff is exactly 50 or 60 percent and not a sum
        // of levels.
        Player().CardsInfo[isMain ? 4 : 5].IsUnlock = {false, c.Card, false};
        const int point = isMain ? Dm().GetAttackMainShipPoint(c.Id) : Dm().GetAttackSubShipPoint(c.Id);
        EXPECT_EQ(point, c.Expected) << (isMain ? "main " : "sub ") << c.Id << " L" << c.Level << " R"
                                     << c.Rank;
        // Calling back() on an empty vector is undefined, so the test must stop here if the
        // provider was not asked.
        ASSERT_FALSE(Asked.empty());
        EXPECT_EQ(Asked.back(), std::make_pair(c.Kind, c.Id));
    }
}

TEST_F(StrengthTest, MissingRecordsGiveZero) {
    EXPECT_EQ(Dm().GetAttackMainShipPoint(7), 0); // no template, no part
    Player().ShipParts.resize(2);
    EXPECT_EQ(Dm().GetAttackMainShipPoint(4), 0); // template but no part in the save
    Main.AttackSpeed = 0;
    Main.MaxAttackSpeed = 0;
    // Level 3 gives 100 + 3 x 10 = 130 hit points. The interval falls below zero and its floor is
    // 0 as well, so the damage term has to be dropped instead of dividing.
    Player().TinyParts[1].Level = 3;
    EXPECT_EQ(Dm().GetAttackSubShipPoint(1), 130); // nothing to divide by: only the hp counts
    Dm().SetPartInfoProvider(nullptr);
    EXPECT_EQ(Dm().GetAttackMainShipPoint(0), 0);
}

TEST_F(DataManagerTest, PowerCorePoint) {
    EXPECT_EQ(Dm().GetPowerCorePoint(0), 100);
    Player().PowerCoreParts[3].Level = 12;
    EXPECT_EQ(Dm().GetPowerCorePoint(3), 100 + 15 + 120);
    EXPECT_EQ(Dm().GetPowerCorePoint(4), 0);
}

TEST_F(DataManagerTest, RandomPartExceptTheCurrentOne) {
    // Repeated draws make a wrong pick likely to show: with ship 0 excluded, ship 1 must be the
    // only candidate in a new document.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Dm().RandomShipItemExcept(0), 1);
    Player().TinyParts[4].IsUnlock = true;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int id = Dm().RandomTinyShipItemExcept(1);
        EXPECT_TRUE(id == 0 || id == 4) << id;
        seen.insert(id);
    }
    // Both candidates must turn up. If they are equally likely, 200 draws missing one of them is
    // practically impossible, so the test does not depend on a seed.
    EXPECT_EQ(seen.size(), 2u);
    // Nothing else unlocked (a damaged save): the current part stays.
    for (Part& p : Player().ShipParts)
        p.IsUnlock = false;
    EXPECT_EQ(Dm().RandomShipItemExcept(2), 2);
    // With no list at all the excluded id comes back unchanged, as it does when nothing else is
    // unlocked.
    Player().ShipParts.clear();
    EXPECT_EQ(Dm().RandomShipItemExcept(0), 0);
}

// A test that lends the rules service tables of its own, or captures the log, leaves nothing
// behind that points into its frame once its FreshGame is gone.
TEST(FreshGameTest, PutsBackEveryTableATestLentAndTheLogCapture) {
    // This is a plain TEST so that the inner block decides when FreshGame is destroyed, and the
    // state can be examined afterwards.
    DataManager& dm = DataManager::Instance();
    std::string outerLog;
    engine::Log::SetCapture(&outerLog);
    std::vector<const void*> own;
    {
        testsupport::FreshGame fresh;
        // Taken after FreshGame is set up and before anything is lent. The pointers are held as
        // const void* so that tables of different types fit into one list for comparison.
        own = {dm.PriceUpgradeShipData,
               dm.PriceUpgradeTinyShipData,
               dm.PriceUpgradePowerCoreData,
               dm.PriceUnlockShipData,
               dm.PriceUnlockTinyShipData,
               dm.PriceUnlockPowerCoreData,
               dm.CardsData};
        // Static tables outlive the block, so the service would not hold dangling table pointers
        // even if the restoring failed.
        static const PriceUpgradePartData lentUpgrade;
        static const PriceUnlockPartData lentUnlock;
        static const CardsData lentCards;
        dm.PriceUpgradeShipData = dm.PriceUpgradeTinyShipData = dm.PriceUpgradePowerCoreData = &lentUpgrade;
        dm.PriceUnlockShipData = dm.PriceUnlockTinyShipData = dm.PriceUnlockPowerCoreData = &lentUnlock;
        dm.CardsData = &lentCards;
        // Declared after fresh, this string is destroyed first. FreshGame's destructor therefore
        // runs while the capture still points to a dead string, and it must replace the pointer
        // without logging anything.
        std::string innerLog;
        engine::Log::SetCapture(&innerLog);
    }
    const std::vector<const void*> after = {dm.PriceUpgradeShipData,
                                            dm.PriceUpgradeTinyShipData,
                                            dm.PriceUpgradePowerCoreData,
                                            dm.PriceUnlockShipData,
                                            dm.PriceUnlockTinyShipData,
                                            dm.PriceUnlockPowerCoreData,
                                            dm.CardsData};
    EXPECT_EQ(after, own);
    // The capture must return to the string that was set before FreshGame existed, not simply to
    // null. It is then removed, because outerLog is a local too.
    EXPECT_EQ(engine::Log::Capture(), &outerLog);
    engine::Log::SetCapture(nullptr);
}

} // namespace
