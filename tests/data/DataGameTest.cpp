/*
 * Pins the default state of a new game document, the values that parts and stages derive from
 * their ids and ranks, and what MatchData::Reset leaves in place. The first test reads an
 * untouched DataGame, while the others alter small objects and compare them with literal values. A
 * change to a starting amount, list length or threshold therefore has to be made here as well.
 */
#include "data/DataGame.h"
#include "data/MatchData.h"

#include <gtest/gtest.h>

namespace {

TEST(DataGame, NewDocumentHasTheStartingProgress) {
    DataGame g;
    const Profile& p = g.PlayerProfile;
    EXPECT_EQ(p.Energy, 20);
    EXPECT_EQ(p.Coin, 500);
    EXPECT_EQ(p.Gem, 0);
    struct List {
        const std::vector<Part>& parts;
        int type;
        size_t size;
    };
    // Each List refers to the vector inside g instead of copying it. Ids equal positions, and just
    // parts 0 and 1 of each type start unlocked.
    for (const List& l : {List{p.ShipParts, 0, 6}, List{p.TinyParts, 1, 6}, List{p.PowerCoreParts, 2, 4}}) {
        ASSERT_EQ(l.parts.size(), l.size);
        for (size_t i = 0; i < l.parts.size(); ++i) {
            EXPECT_EQ(l.parts[i].Type, l.type);
            EXPECT_EQ(l.parts[i].Id, static_cast<int>(i));
            EXPECT_EQ(l.parts[i].IsUnlock, i < 2) << "type " << l.type << " part " << i;
        }
    }
    ASSERT_EQ(p.ListDroneInfos.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(p.ListDroneInfos[i].IsUnlock, i == 0);
    ASSERT_EQ(p.CardsInfo.size(), 7u);
    EXPECT_EQ(p.CardsInfo[6].Id, 6);
    EXPECT_EQ(p.CardsInfo[6].IsUnlock, std::vector<bool>(3, false));
    EXPECT_EQ(p.NumBoosters, std::vector<int>(6, 0));
    EXPECT_EQ(p.VipRewardReceiver.size(), 7u);

    ASSERT_EQ(g.ListStages.size(), 50u);
    for (size_t i = 0; i < g.ListStages.size(); ++i) {
        const StageInfo& s = g.ListStages[i];
        EXPECT_EQ(s.Id, static_cast<int>(i));
        EXPECT_EQ(s.IsOpen, i == 0);
        ASSERT_EQ(s.MissionsStatus.size(), 9u);
        for (int j = 0; j < 9; ++j) {
            EXPECT_EQ(s.MissionsStatus[j].Id, j);
            // The task types repeat in groups of three, so mission 7 has type 7 % 3 = 1.
            EXPECT_EQ(static_cast<int>(s.MissionsStatus[j].TaskType), j % 3);
            EXPECT_FALSE(s.MissionsStatus[j].IsComplete);
        }
    }
    ASSERT_EQ(g.AchieveInfos.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<int>(g.AchieveInfos[i].AchieveType), i);
    EXPECT_FALSE(g.OfferInfos.has_value());
    EXPECT_TRUE(g.QuestInfos.empty());
    EXPECT_EQ(g.MaxStage, 50);
    EXPECT_EQ(g.ModeControl, 1);
    EXPECT_TRUE(g.IsMusic && g.IsSound && g.IsVibrate && g.IsFirstTimeOpen);
    EXPECT_TRUE(g.TutorialInfo.FirstPowerUp && g.TutorialInfo.FirstChangePart);
    EXPECT_EQ(g.ReceiveDailyCombo.size(), 3u);
    EXPECT_EQ(g.ReceiveLevelReward.size(), 5u);
}

TEST(DataGame, PartDerivedValues) {
    struct Case {
        int type, id, rank, maxLevel;
        const char* skin;
    };
    // Rank picks the level cap, 40, 60 or 70, and ranks above 2 read as 2, so rank 5 still gives
    // 70 and lv3. Type 1 puts id + 1 in the skin name and adds the level suffix from rank 1 on: id
    // 2 at rank 1 gives s3_lv2. That sum must be wider than int, since 2147483647 + 1 does not
    // fit.
    const Case cases[] = {
        {0, 3, 0, 40, "lv1"},
        {0, 3, 1, 60, "lv2"},
        {0, 3, 2, 70, "lv3"},
        {0, 3, 5, 70, "lv3"},
        {1, 2, 0, 40, "s3"},
        {1, 2, 1, 60, "s3_lv2"},
        {1, 0, 4, 70, "s1_lv3"},
        {2, 1, 2, 70, ""},
        // Ids a damaged save may hold still name a skin.
        {1, 2147483647, 1, 60, "s2147483648_lv2"},
        {1, -1, 0, 40, "s0"},
    };
    for (const Case& c : cases) {
        Part part(c.type, c.id);
        part.Rank = c.rank;
        EXPECT_EQ(part.MaxLevel(), c.maxLevel) << c.type << "/" << c.rank;
        EXPECT_EQ(part.NameSkin(), c.skin) << c.type << "/" << c.rank;
    }
}

TEST(DataGame, LookupsAndStageGates) {
    Profile p;
    p.TinyParts.erase(p.TinyParts.begin()); // ids 1..5 left, out of index order
    // Id 3 now sits at index 2, so a lookup that used the id as an index would return id 4.
    ASSERT_NE(p.GetTinyInfo(3), nullptr);
    EXPECT_EQ(p.GetTinyInfo(3)->Id, 3);
    EXPECT_EQ(p.GetTinyInfo(0), nullptr);
    EXPECT_EQ(p.GetShipInfo(6), nullptr);
    EXPECT_EQ(p.GetPowerCoreInfo(-1), nullptr);
    // Comparing addresses shows that the lookup returns the stored part itself and not a copy.
    EXPECT_EQ(p.GetPowerCoreInfo(3), &p.PowerCoreParts[3]);

    const std::pair<int, int> gates[] = {{0, 0},   {9, 0},    {10, 20}, {20, 50},
                                         {30, 80}, {40, 120}, {41, 0},  {49, 0}};
    for (auto [id, stars] : gates)
        EXPECT_EQ(StageInfo(id).StarRequire(), stars) << id;
}

TEST(MatchData, ResetClearsCountsButKeepsTheChosenMatch) {
    MatchData m;
    m.CoinColect = 12.5f;
    m.AllCoin = 30;
    m.Score = 900;
    m.TimePlay = 61;
    m.EnemyDestroy = m.TotalEnemy = m.BossDestroy = m.NumUseSuperBooster = 3;
    m.SuperCollect = m.AllSuper = m.RegenCollect = m.AllRegen = m.DamagedCount = 2;
    m.PowerUpColect = m.AllPowerUp = 4;
    m.IsWin = true;
    m.IsUndamaged = false;
    m.MissCoinPercent = 17;
    m.Stage = 12;
    m.ModeGame = 2;
    m.IsEndless = true;
    m.NumBooster = 1;
    m.Reset();
    EXPECT_EQ(m.CoinColect, 0);
    EXPECT_EQ(m.AllCoin, 0);
    EXPECT_EQ(m.Score + m.EnemyDestroy + m.TotalEnemy + m.BossDestroy + m.NumUseSuperBooster, 0);
    EXPECT_EQ(m.SuperCollect + m.AllSuper + m.RegenCollect + m.AllRegen + m.DamagedCount, 0);
    EXPECT_EQ(m.PowerUpColect + m.AllPowerUp, 0);
    EXPECT_EQ(m.TimePlay, 0);
    EXPECT_FALSE(m.IsWin);
    EXPECT_TRUE(m.IsUndamaged);
    // These five values outlive Reset, so a match can be chosen first and its counters cleared
    // afterwards.
    EXPECT_EQ(m.MissCoinPercent, 17);
    EXPECT_EQ(m.Stage, 12);
    EXPECT_EQ(m.ModeGame, 2);
    EXPECT_TRUE(m.IsEndless);
    EXPECT_EQ(m.NumBooster, 1);
}

} // namespace
