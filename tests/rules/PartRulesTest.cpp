// Unlocking, upgrading and evolving a part as plain rules over the save document.
#include "data/AchieveInfo.h"
#include "data/Part.h"
#include "data/PriceUpgradePartData.h"
#include "data/QuestInfo.h"
#include "rules/UpgradeRules.h"
#include "tests/data/RulesFixture.h"

namespace {

using UpgradeRules::Outcome;

// Gives ships, tiny ships and power cores one shared price table with a flat price, so the amount
// paid does not depend on level or kind. The table is a member because the data manager holds only
// its address, and it must outlive each test body.
struct PartRulesTest : RulesFixture {
    PriceUpgradePartData prices;
    void SetUp() override {
        RulesFixture::SetUp();
        // Rows run from 0 to 79, so even the damaged level 75 has a price and its refusal comes
        // from the cap, not from a missing row.
        for (int level = 0; level < 80; ++level) {
            PriceUpgradePartData::Param p;
            p.Level = level;
            p.PriceUpgrade.assign(6, 1000); // 13 gems
            prices.Params.push_back(p);
        }
        Dm().PriceUpgradeShipData = Dm().PriceUpgradeTinyShipData = Dm().PriceUpgradePowerCoreData = &prices;
    }
};

// One call serves both purposes: a locked part is unlocked for 100000 coins and stays at level 0,
// an unlocked one gains a level. Refusals cost nothing and change nothing; a level past the cap is
// kept, not pulled back.
TEST_F(PartRulesTest, UpgradePartPaysOnceForWhatItGives) {
    struct Case {
        const char* Name;
        bool Unlocked;
        int Level, Rank;
        bool ByGold, Premium;
        int Coin, Gem;
        Outcome Result;
        int Paid, LevelAfter;
        bool UnlockedAfter;
    };
    // Premium pays 1000 less 15 %, which is 850. In the row one coin short, the 50 gems do not
    // make up for the missing coin.
    const Case cases[] = {
        {"a level for coins", true, 5, 0, true, false, 1000, 0, Outcome::UPGRADED, 1000, 6, true},
        {"a level for gems", true, 5, 0, false, false, 0, 13, Outcome::UPGRADED, 13, 6, true},
        {"premium takes 15 % off", true, 5, 0, true, true, 850, 0, Outcome::UPGRADED, 850, 6, true},
        {"one coin short", true, 5, 0, true, false, 999, 50, Outcome::NOT_ENOUGH, 0, 5, true},
        {"at the cap of rank 0", true, 40, 0, true, false, 5000, 0, Outcome::AT_MAXIMUM, 0, 40, true},
        {"past the cap (damaged save)", true, 75, 2, true, false, 5000, 0, Outcome::AT_MAXIMUM, 0, 75, true},
        {"rank S goes on to 60", true, 40, 1, true, false, 1000, 0, Outcome::UPGRADED, 1000, 41, true},
        {"unlock", false, 0, 0, true, false, 100000, 0, Outcome::UNLOCKED, 100000, 0, true},
        {"unlock short", false, 0, 0, true, false, 99999, 0, Outcome::NOT_ENOUGH, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh save for each row keeps coins, premium and part state from leaking into the
        // next. The part reference is taken after this, so it belongs to the new save.
        Game() = DataGame();
        Game().IsPremium = c.Premium;
        Player().Coin = c.Coin;
        Player().Gem = c.Gem;
        Part& part = Player().ShipParts[3];
        part.IsUnlock = c.Unlocked;
        part.Level = c.Level;
        part.Rank = c.Rank;
        const UpgradeRules::Change change = UpgradeRules::UpgradePart(Game(), part, c.ByGold);
        EXPECT_EQ(change.Result, c.Result);
        EXPECT_EQ(change.Paid, c.Paid);
        EXPECT_EQ(part.Level, c.LevelAfter);
        EXPECT_EQ(part.IsUnlock, c.UnlockedAfter);
        // Paid is in the chosen currency, and the other balance must stay untouched.
        EXPECT_EQ(Player().Coin, c.Coin - (c.ByGold ? c.Paid : 0));
        EXPECT_EQ(Player().Gem, c.Gem - (c.ByGold ? 0 : c.Paid));
    }
}

// UpgradePart is handed only the part, without its kind, and must still move the matching
// counters.
TEST_F(PartRulesTest, ALevelUpMovesTheKindsQuestAndAchievement) {
    Dm().InitDaily();
    const std::pair<int, std::pair<QuestType, AchieveType>> kinds[] = {
        {0, {QuestType::UPGRADE_SHIP, AchieveType::UPGRADE_MAIN}},
        {1, {QuestType::UPGRADE_TINY, AchieveType::UPGRADE_TINY}},
        {2, {QuestType::UPGRADE_POWER_CORE, AchieveType::UPGRADE_POWER_CORE}},
    };
    for (const auto& [type, track] : kinds) {
        // Refilled for each kind, since one upgrade uses up the whole 1000.
        Player().Coin = 1000;
        AchieveInfo* achieve = Dm().GetAchieveInfo(track.second);
        ASSERT_NE(achieve, nullptr) << type;
        const int before = achieve->CurrentValue;
        // The quest may be absent, so it is checked only when found, while the achievement must
        // exist.
        QuestInfo* quest = Dm().GetQuestInfo(track.first);
        const int questBefore = quest ? quest->CurrentValue : 0;
        Part* part = UpgradeRules::RecordOf(type, 0);
        ASSERT_NE(part, nullptr);
        // Expecting UPGRADED also requires part 0 to be unlocked already, because a locked one
        // would report UNLOCKED.
        ASSERT_EQ(UpgradeRules::UpgradePart(Game(), *part, true).Result, Outcome::UPGRADED) << type;
        EXPECT_EQ(achieve->CurrentValue, before + 1) << type;
        if (quest) EXPECT_EQ(quest->CurrentValue, questBefore + 1) << type;
    }
}

// Evolving takes exactly 40 pieces and keeps the rest: 45 at rank 1 leaves 5 at rank 2. Rank 2 is
// the last, and there even 400 pieces stay unspent.
TEST_F(PartRulesTest, EvolvePartTakesFortyPiecesAndStopsAtSS) {
    struct Case {
        int Rank, Pieces;
        Outcome Result;
        int RankAfter, PiecesAfter;
    };
    const Case cases[] = {
        {0, 40, Outcome::EVOLVED, 1, 0},       {1, 45, Outcome::EVOLVED, 2, 5},
        {0, 39, Outcome::NOT_ENOUGH, 0, 39},   {2, 40, Outcome::AT_MAXIMUM, 2, 40},
        {2, 400, Outcome::AT_MAXIMUM, 2, 400},
    };
    for (const Case& c : cases) {
        // Built on its own, outside the save, so each row starts clean without a reset.
        Part part(1, 2, true);
        part.Rank = c.Rank;
        part.Piece = c.Pieces;
        EXPECT_EQ(UpgradeRules::EvolvePart(part).Result, c.Result) << c.Rank << "/" << c.Pieces;
        EXPECT_EQ(part.Rank, c.RankAfter) << c.Rank << "/" << c.Pieces;
        EXPECT_EQ(part.Piece, c.PiecesAfter) << c.Rank << "/" << c.Pieces;
    }
}

} // namespace
