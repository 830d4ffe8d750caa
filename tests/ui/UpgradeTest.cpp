// The upgrade and cards pages: the arithmetic (level segments, prices, switch and default
// rules, card gem prices), the repair of a damaged save, and the pages and dialogs as shipped,
// driven through their buttons.
#include "MainSceneFixture.h"

#include "data/AchieveInfo.h"
#include "data/CardsData.h"
#include "data/PriceUpgradePartData.h"
#include "data/TextData.h"
#include "engine/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "rules/UpgradeRules.h"
#include "services/QelAdManager.h"
#include "ui/CardsPanel.h"
#include "ui/DialogDrone.h"
#include "ui/DialogEvolution.h"
#include "ui/DialogInstantEvolution.h"
#include "ui/DialogManager.h"
#include "ui/DialogNewDevice.h"
#include "ui/DialogReplacePlane.h"
#include "ui/Home.h"
#include "ui/ProgressBar.h"
#include "ui/SelectPart.h"
#include "ui/SkillDetail.h"
#include "ui/Tab.h"
#include "ui/Toast.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

namespace {

using mainscene::MainScene;

// A price table with one row per level and the same price for every part: `price(level)`.
PriceUpgradePartData Table(int rows, int (*price)(int)) {
    // Rows run from level 0 to rows - 1. The tables below have 80, which covers the highest level
    // these tests reach, 70.
    PriceUpgradePartData t;
    for (int level = 0; level < rows; ++level) {
        PriceUpgradePartData::Param p;
        p.Level = level;
        // One price for each of the six part ids, so a test can pick any part without changing the
        // expected sum.
        p.PriceUpgrade.assign(6, price(level));
        t.Params.push_back(p);
    }
    return t;
}

// Runs the rules on plain data, without starting the scene. The price table belongs to the fixture
// and DataManager is handed its address, so the table has to last as long as the session that uses
// it.
struct Rules : ::testing::Test {
    testsupport::FreshGame fresh;
    // Level 0 has a price of its own because unlocking is priced from it: 500 there and 1000
    // elsewhere show which row a rule has read.
    PriceUpgradePartData ships = Table(80, [](int level) { return level == 0 ? 500 : 1000; });
    void SetUp() override {
        Preference::ResetInstance();
        // The session is reset before the table is installed, so the reset cannot disturb the
        // price the test relies on.
        DataManager::Instance().ResetSession();
        DataManager::Instance().PriceUpgradeShipData = &ships;
    }
    void TearDown() override {
        DataManager::Instance().ResetSession();
        Preference::ResetInstance();
    }
};

TEST(UpgradeRules, LevelSegmentsCountWithinTheCurrentTen) {
    // A full ten stays lit until the next level is gained: 10 lights ten and 11 lights one. Above
    // zero the cases follow (level - 1) % 10 + 1, so 39 gives 38 % 10 + 1 = 9; zero and negative
    // levels light none.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0},   {1, 1},  {9, 9},  {10, 10},
                                         {11, 1}, {20, 10}, {39, 9}, {40, 10}};
    for (auto [level, lit] : cases)
        EXPECT_EQ(UpgradeRules::LitSegments(level), lit) << "level " << level;
}

TEST_F(Rules, UnlockCostsAHundredUpgradesAndPremiumTakesFifteenPercentOffUpgradesOnly) {
    Part locked(0, 2, false);
    for (bool premium : {false, true}) {
        // Coins are 100 x 500 = 50000. The gem price is rounded down before it is multiplied: 500
        // / 75 = 6, then 600, where multiplying first would give 666. Both premium values must
        // agree, as the discount leaves unlocking alone.
        const UpgradeRules::Price unlock = UpgradeRules::UpgradePrice(locked, premium);
        EXPECT_EQ(unlock.Coin, 50000) << "premium " << premium;
        EXPECT_EQ(unlock.Gem, 600) << "100 x (500 / 75)";
    }
    Part owned(0, 1, true);
    // Level 5 reads a 1000 coin row: 1000 / 75 is 13 gems after rounding down.
    owned.Level = 5; // 1000 coins, 13 gems
    EXPECT_EQ(UpgradeRules::UpgradePrice(owned, false).Coin, 1000);
    EXPECT_EQ(UpgradeRules::UpgradePrice(owned, false).Gem, 13);
    EXPECT_EQ(UpgradeRules::UpgradePrice(owned, true).Coin, 850);
    // It is the discount that is rounded down, not the result: 13 * 15 / 100 = 1, leaving 12.
    // Computing 13 * 85 / 100 would give 11.
    EXPECT_EQ(UpgradeRules::UpgradePrice(owned, true).Gem, 12) << "13 - 13 * 15 / 100, rounded down";
}

TEST(UpgradeRules, SwitchAndDefaultPrices) {
    EXPECT_EQ(UpgradeRules::PriceSwitch(0), 1000);
    // The price follows the part id, not its level: both values fit 1000 x (id + 1).
    EXPECT_EQ(UpgradeRules::PriceSwitch(3), 4000);
    const std::pair<int, int> defaults[] = {{0, 10}, {1, 20}, {2, 90}, {5, 1260}};
    for (auto [id, gems] : defaults)
        EXPECT_EQ(UpgradeRules::PriceDefault(id), gems) << id;
    // free at VIP rank 6 and up, for premium, or for the default part itself
    EXPECT_FALSE(UpgradeRules::IsSwitchFree(5, false, 0, 1));
    // Each of the three free cases meets just one condition, which shows that any one of them is
    // enough; rank 5 above is the last rank that still pays.
    EXPECT_TRUE(UpgradeRules::IsSwitchFree(6, false, 0, 1));
    EXPECT_TRUE(UpgradeRules::IsSwitchFree(0, true, 0, 1));
    EXPECT_TRUE(UpgradeRules::IsSwitchFree(0, false, 1, 1));
}

TEST(UpgradeRules, CardGemPriceIsOneBelowSeventyFiveCoins) {
    // One gem stands for 75 coins, rounded down but not below 1: 74 gives 1 instead of 0, and 5000
    // / 75 = 66.67 gives 66. Even a card priced at 0 coins costs a gem.
    const std::pair<int, int> cases[] = {{0, 1}, {60, 1}, {74, 1}, {75, 1}, {150, 2}, {5000, 66}};
    for (auto [coins, gems] : cases)
        EXPECT_EQ(UpgradeRules::CardGemPrice(coins), gems) << coins;
}

TEST_F(Rules, ADamagedSaveIsRepairedAndLoggedOnce) {
    std::string log;
    engine::Log::SetCapture(&log);
    DataGame game;
    Profile& p = game.PlayerProfile;
    // Keeps ships 0 and 1 and drops the other four, which the repair has to add again under their
    // right ids.
    p.ShipParts.resize(2);      // short list
    p.TinyParts[0].Rank = 7;    // rank outside 0..2
    // The rank settles the limit: 7 becomes 2, whose maximum is 70, so level 500 ends at 70.
    p.TinyParts[0].Level = 500; // past the maximum
    p.TinyParts[1].Rank = -1;
    // Level 55 would be fine at rank 1, but the rank is repaired to 0 with a maximum of 40. The
    // level therefore has to be checked against the repaired rank.
    p.TinyParts[1].Level = 55;       // past 40 once its rank is 0
    p.PowerCoreParts[3].Piece = -12; // negative pieces
    // Six ships have ids 0 to 5, so 9 names none of them and falls back to ship 0.
    p.DefaultShip = 9;
    p.CardsInfo.resize(3);
    // Damages the inner list as well as the outer one: the repair must restore both the seven card
    // types and the three levels within a type.
    p.CardsInfo[0].IsUnlock.resize(1);
    const auto changed = UpgradeRules::RepairSave(game);
    // Capture ends before the first ASSERT, which may leave the test early; the log would
    // otherwise keep writing to a string that is gone.
    engine::Log::SetCapture(nullptr);
    ASSERT_EQ(p.ShipParts.size(), 6u);
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(p.ShipParts[static_cast<size_t>(id)].Id, id);
        // The two kept ships stay unlocked and the four added ones are locked, so a repair does
        // not give ships away.
        EXPECT_EQ(p.ShipParts[static_cast<size_t>(id)].IsUnlock, id < 2) << id;
    }
    EXPECT_EQ(p.TinyParts[0].Rank, 2);
    EXPECT_EQ(p.TinyParts[0].Level, 70);
    EXPECT_EQ(p.TinyParts[1].Rank, 0);
    EXPECT_EQ(p.TinyParts[1].Level, 40);
    EXPECT_EQ(p.PowerCoreParts[3].Piece, 0);
    EXPECT_EQ(p.DefaultShip, 0);
    ASSERT_EQ(p.CardsInfo.size(), 7u);
    EXPECT_EQ(p.CardsInfo[0].IsUnlock.size(), 3u);
    // What the repair returns as changed must also be readable in the log.
    for (const std::string& line : changed)
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_TRUE(UpgradeRules::RepairSave(game).empty()) << "a repaired save needs nothing more";
}

TEST_F(Rules, SkillNotesSayWhatUnlocksEachSkill) {
    Part p(0, 0, true);
    // Level 9 is one short of the first skill's requirement; level 10 removes its note. The second
    // and third skills depend on rank instead, 1 and 2.
    p.Level = 9;
    EXPECT_NE(SkillDetail::Description(p, 0).find(TextData::UNLOCK_SKILL), std::string::npos);
    p.Level = 10;
    // Looks for the bare word, so no unlock note of any wording may be left in the text.
    EXPECT_EQ(SkillDetail::Description(p, 0).find("unlock"), std::string::npos);
    EXPECT_NE(SkillDetail::Description(p, 1).find(TextData::UNLOCK_SKILL2), std::string::npos);
    p.Rank = 1;
    EXPECT_EQ(SkillDetail::Description(p, 1).find("unlock"), std::string::npos);
    EXPECT_NE(SkillDetail::Description(p, 2).find(TextData::UNLOCK_SKILL3), std::string::npos);
    p.Rank = 2;
    // Compared whole, so nothing may be added to the skill's text once it is unlocked.
    EXPECT_EQ(SkillDetail::Description(p, 2), std::string(TextData::SHIP_SKILLSS));
}

// --- The pages as shipped ---------------------------------------------------------------------------
struct Pages : MainScene {
    // The price differs at every level, 100 at level 0 and 470 at level 37, so the coins spent
    // tell which levels were charged.
    PriceUpgradePartData prices = Table(80, [](int level) { return 100 + 10 * level; });

    // Boots the scene from a save changed by the edit, then puts the test's prices in place of the
    // game's for all three kinds of part. Call it first in a test: the other helpers reach the
    // pages through the booted scene.
    void BootWith(const std::function<void(DataGame&)>& edit) {
        Boot(edit);
        Rules().PriceUpgradeShipData = &prices;
        Rules().PriceUpgradeTinyShipData = &prices;
        Rules().PriceUpgradePowerCoreData = &prices;
    }
    UpgradePanel* Panel() { return Main()->UpgradePanel.Get(); }
    // Opens the upgrade page on a kind's tab, as the home page's buttons do.
    UpgradeItem* OpenCard(int kind) {
        // The order is the part kind used throughout: 0 main ship, 1 wing ship, 2 power core. The
        // kind indexes this array unchecked, so pass only 0 to 2.
        engine::Button* select[] = {Main()->Home->ButtonSelectMain.Get(), Main()->Home->ButtonSelectSub.Get(),
                                    Main()->Home->ButtonSelectPowerCore.Get()};
        select[kind]->Press();
        Step(2);
        return Panel()->ItemOf(kind);
    }
    // Selects a part by pressing its icon in the card's row, after which the card's ItemInfo is
    // that part. The id doubles as the position in the row.
    void Focus(UpgradeItem* card, int id) {
        card->SelectPart->PartItems[static_cast<size_t>(id)]
            ->gameObject()
            .GetComponent<engine::Button>()
            ->Press();
        Step();
    }
};

TEST_F(Pages, TheHomeButtonsOpenTheUpgradePageOnTheirTab) {
    BootWith({});
    // Kind 0 comes last, so its tab has to be reached from another one and cannot pass just by
    // being the first shown.
    for (int kind : {1, 2, 0}) {
        UpgradeItem* card = OpenCard(kind);
        EXPECT_EQ(Main()->TabOption->Value, MainController::UPGRADE_TAB);
        EXPECT_EQ(Panel()->UpgradeTab->Value, kind);
        ASSERT_TRUE(card);
        EXPECT_TRUE(Shown(card)) << kind;
        ASSERT_TRUE(card->ItemInfo());
        EXPECT_EQ(card->ItemInfo()->Type, kind);
    }
}

TEST_F(Pages, UpgradingPaysOncePerLevelAndStopsAtTheMaximum) {
    BootWith([](DataGame& g) {
        g.PlayerProfile.Coin = 100000;
        // Three levels below the rank 0 maximum of 40, so the test can both pay for levels and run
        // into the limit.
        g.PlayerProfile.ShipParts[0].Level = 37;
        // With this flag set, the first ship upgrade sends the player back to the home page
        // shortly after, away from the card under test.
        g.TutorialInfo.FirstUpgrade = false;
    });
    UpgradeItem* card = OpenCard(0);
    ASSERT_TRUE(card && card->ItemInfo());
    Part& ship = *card->ItemInfo();
    // Compares addresses, not values. The rest of the test relies on this: it edits ship directly
    // and expects the card and the save to follow.
    EXPECT_EQ(&ship, Player().GetShipInfo(0)) << "the card changes the save document's own record";
    EXPECT_EQ(card->TextCurrentLevel->GetText(), "37/40");
    int coins = Player().Coin;
    // 37 -> 38 -> 39: two presses, two payments of that level's price
    card->ButtonUpgradeCoin->Press();
    card->ButtonUpgradeCoin->Press();
    EXPECT_EQ(ship.Level, 39);
    // Each press pays the price of the level being left: 470 for 37 and 480 for 38, 950 in all.
    EXPECT_EQ(Player().Coin, coins - (100 + 370) - (100 + 380));
    // a double press at 39: one level, one payment, then nothing more is sold
    coins = Player().Coin;
    // The first press pays 490 and reaches 40. The next coin press and the gem press find the
    // maximum and must change neither level nor coins.
    card->ButtonUpgradeCoin->Press();
    card->ButtonUpgradeCoin->Press();
    card->ButtonUpgradeGem->Press();
    EXPECT_EQ(ship.Level, 40);
    EXPECT_EQ(Player().Coin, coins - (100 + 390));
    EXPECT_FALSE(Shown(card->ButtonUpgradeCoin.Get()));
    EXPECT_FALSE(Shown(card->ButtonUpgradeGem.Get()));
    EXPECT_EQ(card->TextUpgrade->GetText(), TextData::MAX_LEVEL);
    for (auto& seg : card->ImageLevel)
        EXPECT_EQ(seg->Color, UpgradeItem::SEGMENT_ON) << "level 40 lights all ten";
    EXPECT_EQ(card->ImageStars[3]->gameObject().ActiveSelf(), false) << "stars 3 and 4 come with rank S";
    AchieveInfo* upgrades = Rules().GetAchieveInfo(AchieveType::UPGRADE_MAIN);
    ASSERT_TRUE(upgrades);
    // Five coin presses and one gem press were made, but only three gained a level, so refused
    // presses are not counted.
    EXPECT_EQ(upgrades->CurrentValue, 3) << "one step per level gained";

    // Evolving at exactly 40 pieces: rank S, 0 pieces, maximum 60 and the buttons back.
    ship.Piece = 40;
    // The pieces were written straight into the record, which does not redraw the card by itself.
    card->RefeshInfo();
    EXPECT_TRUE(Shown(card->ImageUp.Get())) << "the up arrow shows with 40 pieces";
    card->ButtonUpgradeStar->Press();
    Step(2);
    DialogEvolution* evolution = Dialogs()->DialogEvolution();
    ASSERT_TRUE(evolution && Shown(evolution));
    EXPECT_EQ(evolution->TextRank->GetText(), "S");
    // The extra levels of the next rank: the maximum goes from 40 to 60.
    EXPECT_EQ(evolution->TextMorelevel->GetText(), "+20");
    EXPECT_FALSE(Shown(evolution->ButtonOffer.Get()));
    evolution->ButtonUpgrade->Press();
    EXPECT_EQ(ship.Rank, 1);
    // Evolving spends the 40 pieces, 40 - 40 = 0, while the level stays at 40. That is now below
    // the maximum of 60, so upgrades are on sale again.
    EXPECT_EQ(ship.Piece, 0);
    EXPECT_EQ(ship.MaxLevel(), 60);
    EXPECT_TRUE(Shown(card->ButtonUpgradeCoin.Get()));
    EXPECT_EQ(card->TextCurrentLevel->GetText(), "40/60");
    EXPECT_TRUE(card->ImageStars[3]->gameObject().ActiveSelf());
    EXPECT_TRUE(Shown(Dialogs()->DialogNewDevice())) << "the evolved ship is revealed";
    // Sets the last rank by hand to reach the end state without a second evolution.
    ship.Rank = 2;
    card->RefeshInfo();
    EXPECT_FALSE(Shown(card->ButtonUpgradeStar.Get())) << "no evolution past rank SS";
    EXPECT_TRUE(Shown(card->TextMaxRank.Get()));
    EXPECT_FALSE(Shown(card->ProgressBarPiece.Get()));
}

TEST_F(Pages, FewerThanFortyPiecesOfferTheInstantEvolutionAndTheButtonDoesNothing) {
    // One piece short of the 40 an evolution takes, the nearest case that must be refused.
    BootWith([](DataGame& g) { g.PlayerProfile.ShipParts[0].Piece = 39; });
    UpgradeItem* card = OpenCard(0);
    card->ButtonUpgradeStar->Press();
    Step(2);
    DialogEvolution* evolution = Dialogs()->DialogEvolution();
    ASSERT_TRUE(evolution);
    EXPECT_TRUE(Shown(evolution->ButtonOffer.Get()));
    EXPECT_TRUE(Shown(evolution->TextNeedMorePieces.Get()));
    EXPECT_TRUE(evolution->ButtonUpgrade->gameObject().GetComponent<engine::Image>()->Grey);
    // The button is grey but still takes the press, so the refusal has to come from its handler.
    // Rank and pieces must both be untouched.
    evolution->ButtonUpgrade->Press();
    EXPECT_EQ(Player().ShipParts[0].Rank, 0);
    EXPECT_EQ(Player().ShipParts[0].Piece, 39);
}

TEST_F(Pages, TheInstantEvolutionBuysTheOfferAfterTheVideoAndRaisesTheRankOnce) {
    BootWith([](DataGame& g) { g.PlayerProfile.ShipParts[0].Piece = 10; });
    UpgradeItem* card = OpenCard(0);
    ASSERT_TRUE(card && card->ItemInfo());
    Part& ship = *card->ItemInfo();
    card->ButtonUpgradeStar->Press();
    Step(2);
    DialogEvolution* evolution = Dialogs()->DialogEvolution();
    ASSERT_TRUE(evolution);
    evolution->ButtonOffer->Press();
    Step(2);
    DialogInstantEvolution* offer = Dialogs()->DialogInstantEvolution();
    ASSERT_TRUE(offer && Shown(offer));
    // Read just before the purchase, so the checks measure only what the offer adds and not what
    // the player started with.
    int gems = Player().Gem, coins = Player().Coin;
    // Off the device the rewarded video reports Finished at once.
    offer->ButtonPurchase->Press();
    Step(2);
    // The offer works with 10 pieces, well short of 40. If the dialog raised the rank as well as
    // the product's grant, it would be 2 here.
    EXPECT_EQ(ship.Rank, 1) << "one rank, from the offer product's grant only";
    EXPECT_EQ(Rules().CurrentOfferPart, &ship);
    EXPECT_EQ(Player().Gem, gems + 1000);
    EXPECT_EQ(Player().Coin, coins + 250000);
    EXPECT_FALSE(Shown(offer));
    EXPECT_TRUE(Shown(Dialogs()->DialogNewDevice())) << "the evolved ship is revealed";
    EXPECT_EQ(card->TextCurrentLevel->GetText(), std::to_string(ship.Level) + "/60")
        << "the card shows the new maximum";
    // A repeated success message pays nothing more.
    QelAdManager::Instance().AdSucceed(std::to_string(static_cast<int>(QelAdType::Ad_video)));
    // The ship is still recorded as the offer's part, so a second payout would have something to
    // raise; the rank must stay at 1.
    EXPECT_EQ(ship.Rank, 1);
}

TEST_F(Pages, ALockedPartCannotEvolveAndUnlocksForAHundredUpgrades) {
    BootWith([](DataGame& g) {
        g.PlayerProfile.Coin = 5000;
        g.PlayerProfile.Gem = 1000;
        g.IsPremium = true; // the discount does not apply to unlocking
    });
    UpgradeItem* card = OpenCard(1);
    // Part 3 is locked in the starting save, which the checks below depend on.
    Focus(card, 3);
    ASSERT_EQ(card->ItemInfo()->Id, 3);
    EXPECT_FALSE(card->ItemInfo()->IsUnlock);
    EXPECT_EQ(card->TextUpgrade->GetText(), TextData::UNLOCK_PART);
    // Level 0 costs 100 coins, times 100 is 10000; with the premium discount it would be 8500. In
    // gems, 100 / 75 = 1, times 100 is 100.
    EXPECT_EQ(card->PriceUpgradeCoin(), 10000);
    EXPECT_EQ(card->PriceUpgradeGem(), 100);
    // A locked part is refused before the evolution dialog opens, and the player gets only a toast
    // saying why.
    card->ButtonUpgradeStar->Press();
    EXPECT_FALSE(Shown(Dialogs()->DialogEvolution()));
    EXPECT_EQ(Dialogs()->Toast()->Text->GetText(), TextData::UNLOCK_REQUIRE);
    card->ButtonUpgradeCoin->Press(); // 5000 coins are not enough
    EXPECT_FALSE(card->ItemInfo()->IsUnlock);
    EXPECT_EQ(Player().Coin, 5000);
    // (A premium player's daily gift of 400 gems came with the home screen.)
    const int gems = Player().Gem;
    // The 1000 gems of the save cover the price of 100, so the same card that refused coins now
    // unlocks the part.
    card->ButtonUpgradeGem->Press();
    EXPECT_TRUE(Player().TinyParts[3].IsUnlock);
    EXPECT_EQ(Player().Gem, gems - 100);
    EXPECT_EQ(Player().TinyParts[3].Level, 0) << "unlocking is not a level";
    EXPECT_TRUE(Shown(Dialogs()->DialogNewDevice()));
    EXPECT_TRUE(Shown(card->TextSwicth.Get()));
    EXPECT_TRUE(Shown(card->ButtonSwicthFree.Get())) << "premium switches for free";
}

TEST_F(Pages, SwitchIsFreeForTheDefaultPartAndVipSixAndMakingDefaultIsFreeForPremium) {
    BootWith([](DataGame& g) {
        g.PlayerProfile.Coin = 10000;
        g.PlayerProfile.Gem = 100;
        // The default ship differs from ship 0 so that switching to 0 costs something; the ship
        // being flown is kept separately in CurrentShip.
        g.PlayerProfile.DefaultShip = 1;
    });
    // the main scene starts on the default ship; ship 0 is then "switch" for coins
    UpgradeItem* card = OpenCard(0);
    EXPECT_EQ(Rules().CurrentShip, 1);
    Focus(card, 0);
    EXPECT_TRUE(Shown(card->ButtonSwicth.Get()));
    EXPECT_FALSE(Shown(card->ButtonSwicthFree.Get()));
    EXPECT_EQ(card->TextPriceSwitch->GetText(), "1,000");
    card->ButtonSwicth->Press();
    EXPECT_EQ(Rules().CurrentShip, 0);
    // Ship 0 costs 1000 x (0 + 1) coins to switch to, so 10000 becomes 9000.
    EXPECT_EQ(Player().Coin, 9000);
    EXPECT_TRUE(Game().TutorialInfo.FirstChangePart) << "flying ship 0 does not complete the lesson";
    // A switch takes the player to the home page, which is why the card is opened again before the
    // next step.
    EXPECT_EQ(Main()->TabOption->Value, MainController::HOME_TAB);
    // back to the default ship: free
    card = OpenCard(0);
    Focus(card, 1);
    EXPECT_TRUE(Shown(card->ButtonSwicthFree.Get()));
    card->ButtonSwicthFree->Press();
    EXPECT_EQ(Rules().CurrentShip, 1);
    // The lesson ends with a switch to ship 1, although that one was free.
    EXPECT_FALSE(Game().TutorialInfo.FirstChangePart);
    // VIP 6 switches for free too
    Player().VipRank = 6;
    card = OpenCard(0);
    Focus(card, 0);
    EXPECT_TRUE(Shown(card->ButtonSwicthFree.Get()));
    // making ship 0 the default: 10 gems, or free for premium
    Player().VipRank = 0;
    // The rank was changed behind the card's back; without a refresh it would still show the
    // buttons for rank 6.
    card->RefeshInfo();
    EXPECT_TRUE(Shown(card->ButtonDefault.Get()));
    card->ButtonDefault->Press();
    Step(2);
    DialogReplacePlane* confirm = Dialogs()->DialogReplacePlane();
    ASSERT_TRUE(confirm && Shown(confirm));
    EXPECT_TRUE(Shown(confirm->ButtonOk.Get()));
    EXPECT_EQ(confirm->TextPrice->GetText(), "10");
    confirm->ButtonOk->Press();
    EXPECT_EQ(Player().DefaultShip, 0);
    EXPECT_EQ(Player().Gem, 90);
    // Ship 1 was being flown until now: making a ship the default also switches to it, with no
    // separate switch price, as only the 10 gems are taken.
    EXPECT_EQ(Rules().CurrentShip, 0);
    // The icon row marks and focuses the new default (the ship now flown), no other.
    for (auto& ref : card->SelectPart->PartItems) {
        const PartItem* icon = ref.Get();
        EXPECT_EQ(Shown(icon->ImageCurrent.Get()), icon->PartId == 0) << "ship " << icon->PartId;
        EXPECT_EQ(Shown(icon->ImageFocus.Get()), icon->PartId == 0) << "ship " << icon->PartId;
    }
    // Premium is turned on only now, so that the paid route could be checked first.
    Game().IsPremium = true;
    card = OpenCard(0);
    Focus(card, 1);
    card->ButtonDefault->Press();
    Step(2);
    // This is the same dialog object as before, shown again, so its buttons must be chosen anew
    // each time it opens.
    EXPECT_TRUE(Shown(confirm->ButtonFree.Get()));
    EXPECT_FALSE(Shown(confirm->ButtonOk.Get()));
    confirm->ButtonFree->Press();
    EXPECT_EQ(Player().DefaultShip, 1);
    EXPECT_EQ(Player().Gem, 90) << "free for premium";
    Main()->TabOption->SetFocus(MainController::UPGRADE_TAB);
    Step(40);
    Shot("upgrade_new_default_row.png");
}

TEST_F(Pages, TheFirstShipUpgradeReturnsHomeAfterAMoment) {
    BootWith([](DataGame& g) {
        g.PlayerProfile.Coin = 10000;
        g.TutorialInfo.FirstUpgrade = true;
    });
    UpgradeItem* card = OpenCard(0);
    card->ButtonUpgradeCoin->Press();
    // The flag is cleared at once, while the return home comes later. A second upgrade therefore
    // counts as an ordinary one.
    EXPECT_FALSE(Game().TutorialInfo.FirstUpgrade);
    Step(18); // 0.3 s
    EXPECT_EQ(Main()->TabOption->Value, MainController::UPGRADE_TAB);
    // 30 frames since the press, 0.5 s at 60 frames a second: the return falls between 0.3 s and
    // 0.5 s.
    Step(12);
    EXPECT_EQ(Main()->TabOption->Value, MainController::HOME_TAB);
    card = OpenCard(0);
    card->ButtonUpgradeCoin->Press();
    // Twice as long as the first return was given, so a late return would be noticed.
    Step(60);
    EXPECT_EQ(Main()->TabOption->Value, MainController::UPGRADE_TAB) << "later upgrades stay on the page";
}

TEST_F(Pages, ADamagedSaveShowsSaneValuesAndSellsNothingPastTheMaximum) {
    BootWith([](DataGame& g) {
        g.PlayerProfile.Coin = 100000;
        g.PlayerProfile.ShipParts.resize(3);
        g.PlayerProfile.ShipParts[0].Level = 999;
        g.PlayerProfile.ShipParts[0].Rank = 5;
        g.PlayerProfile.ShipParts[0].Piece = -40;
    });
    // The message gives the rank as it was found, 5, not the value it was repaired to.
    EXPECT_NE(log.find("save document: ship 0 has rank 5"), std::string::npos);
    UpgradeItem* card = OpenCard(0);
    // Rank 5 becomes 2 with a maximum of 70, and level 999 is cut to that.
    EXPECT_EQ(card->TextCurrentLevel->GetText(), "70/70");
    EXPECT_FALSE(Shown(card->ButtonUpgradeCoin.Get()));
    // Presses the button although it is hidden: the sale itself must refuse at the maximum, not
    // just the display.
    card->ButtonUpgradeCoin->Press();
    EXPECT_EQ(Player().Coin, 100000);
    EXPECT_EQ(Player().ShipParts.size(), 6u);
    // The save was cut to ships 0 to 2, so this record comes from the repair and has to look like
    // a new one: locked and at level 0.
    Focus(card, 5); // a record the save did not have
    EXPECT_FALSE(card->ItemInfo()->IsUnlock);
    EXPECT_EQ(card->TextCurrentLevel->GetText(), "0/40");
}

// The steps add up from Show at 60 frames a second: 20, 50, 162, 180, 192 and 206 frames. The
// timeline is two waits of 0.25 s, 2.1 s of building, idle until 3.1 s, then a flight of 0.3 s. A
// change to one Step moves every later check.
TEST_F(Pages, TheRevealOfAMainShipTakesAboutThreeSecondsAndFliesToItsIcon) {
    BootWith({});
    UpgradeItem* card = OpenCard(0);
    DialogNewDevice* reveal = Dialogs()->DialogNewDevice();
    ASSERT_TRUE(reveal);
    // The place the flight aims for, taken from the card while the upgrade page is open.
    engine::Transform* icon = card->GetIconTransform();
    reveal->Show(Player().ShipParts[1], icon);
    Step(20); // 0.33 s: after the first wait the ship pops up and builds itself
    EXPECT_TRUE(Shown(reveal->SkeletonGraphicIcon.Get()));
    Step(30);
    ASSERT_TRUE(reveal->SkeletonGraphicIcon->GetCurrent(0));
    EXPECT_EQ(reveal->SkeletonGraphicIcon->GetCurrent(0)->Animation->Name, "construct");
    Step(112); // 2.7 s: "idle" from 2.6 s (0.25 + 0.25 + 2.1)
    EXPECT_EQ(reveal->SkeletonGraphicIcon->GetCurrent(0)->Animation->Name, "idle");
    Step(18); // 3.0 s
    EXPECT_TRUE(Shown(reveal)) << "still showing at 3.0 s";
    Step(12); // 3.2 s: flying to the icon since 3.1 s
    EXPECT_TRUE(Shown(reveal));
    // The ship rests at the origin of its parent, so a different position shows that the flight
    // has begun.
    EXPECT_NE(reveal->SkeletonGraphicIcon->transform().LocalPosition(), glm::vec3(0.0f));
    Step(14); // 3.43 s
    EXPECT_FALSE(Shown(reveal)) << "closed when the flight ends, 3.4 s after opening";

    // Not on the upgrade page: it closes where it is, without the flight.
    Main()->TabOption->SetFocus(MainController::HOME_TAB);
    Step(2);
    reveal->Show(Player().ShipParts[1], icon);
    // 3.17 s lies between closing in place at 3.1 s and the end of a flight at 3.4 s, so a dialog
    // that still flew would be caught here.
    Step(190); // 3.17 s: closed in place at 3.1 s
    EXPECT_FALSE(Shown(reveal));
    // A power core holds 2 s after popping.
    reveal->Show(Player().PowerCoreParts[0], nullptr);
    // 140 frames are 2.33 s and the 20 more below make 2.67 s, either side of the close at 0.25 +
    // 0.25 + 2 = 2.5 s.
    Step(140);
    EXPECT_TRUE(Shown(reveal->ImagePowerCore.Get()));
    EXPECT_TRUE(Shown(reveal));
    Step(20);
    EXPECT_FALSE(Shown(reveal));
}

// --- Cards ---------------------------------------------------------------------------------------
struct CardsPage : Pages {
    // A member and not a local of SetUpCards, because DataManager is given its address and the
    // page reads it for the rest of the test.
    CardsData table;
    // Call it after BootWith and before Open, so that the page opens on these cards. All seven
    // types get the same numbers, so differences on screen come from the type alone.
    void SetUpCards() {
        for (int t = 0; t < 7; ++t) {
            CardInfo c;
            c.CardId = t;
            c.CardValues = {5, 10.5f, 20};
            // The position in these lists is the card level: level 0 is free of conditions, level
            // 1 needs 3 stars, level 2 needs VIP 3.
            c.RequireStars = {0, 3, 0};
            c.RequireVip = {0, 0, 3};
            c.PriceGold = {60, 150, 900};
            table.Params.push_back(c);
        }
        Rules().CardsData = &table;
    }
    // Opens the cards page, tab 0. The result can be null if no panel is found, so check it before
    // use.
    CardsPanel* Open() {
        Main()->TabOption->SetFocus(0);
        Step(2);
        CardsPanel* cards = engine::FindObjectOfType<CardsPanel>(true);
        return cards;
    }
};

TEST_F(CardsPage, PricesUnitsRequirementsAndABuyThatCountsAtOnce) {
    BootWith([](DataGame& g) {
        g.PlayerProfile.Coin = 1000;
        g.PlayerProfile.Gem = 10;
        g.PlayerProfile.VipRank = 1;
    });
    SetUpCards();
    CardsPanel* cards = Open();
    ASSERT_TRUE(cards && Shown(cards));
    // SetFocusCard chooses the card type and SetInfo the level within it; prices and texts refer
    // to both.
    cards->SetFocusCard(0);
    EXPECT_EQ(cards->CurrentPriceCoin(), 60);
    EXPECT_EQ(cards->CurrentPriceGem(), 1) << "below 75 coins: one gem";
    EXPECT_EQ(cards->ValueCard->GetText(), "5%");
    cards->SetInfo(1);
    EXPECT_EQ(cards->CurrentPriceGem(), 2) << "150 / 75";
    EXPECT_EQ(cards->ValueCard->GetText(), "10.5%");
    // not enough stars: gems only
    EXPECT_EQ(cards->TextRequireStar->GetText(), "REQUIRE 3 STAR");
    EXPECT_TRUE(Shown(cards->TextRequireStar.Get()));
    EXPECT_FALSE(Shown(cards->ButtonCoin.Get()));
    EXPECT_TRUE(Shown(cards->ButtonGem.Get()));
    // VIP 3 needs rank 2: with rank 1 nothing can be bought
    cards->SetInfo(2);
    // The VIP number shown is one above the stored rank, so VIP 3 means a VipRank of at least 2.
    EXPECT_EQ(cards->TextRequireVip->GetText(), "REQUIRE VIP 3");
    EXPECT_FALSE(Shown(cards->ButtonCoin.Get()));
    EXPECT_FALSE(Shown(cards->ButtonGem.Get()));
    // Calls the purchase directly, past the hidden buttons. The 1000 coins would cover the price
    // of 900, so only the VIP condition can refuse it.
    cards->UnlockCurent(true);
    EXPECT_FALSE(Player().CardsInfo[0].IsUnlock[2]);
    Player().VipRank = 2;
    cards->SetInfo(2);
    EXPECT_FALSE(Shown(cards->TextRequireVip.Get()));
    EXPECT_TRUE(Shown(cards->ButtonCoin.Get()));
    // super time shows seconds
    cards->SetFocusCard(3);
    // Same value as type 0, which showed 5%: the unit depends on the card type.
    EXPECT_EQ(cards->ValueCard->GetText(), "5s");
    // Level 2 was selected on the previous type and must not carry over.
    EXPECT_EQ(cards->CurrentCardLevel(), 0) << "a new type starts on its first level";
    // buying raises the total at once and counts one achievement step
    const int before = Rules().GetAchieveInfo(AchieveType::UNLOCK_CARD)->CurrentValue;
    cards->ButtonCoin->Press();
    EXPECT_TRUE(Player().CardsInfo[3].IsUnlock[0]);
    // The first level costs 60 coins: 1000 - 60 = 940.
    EXPECT_EQ(Player().Coin, 940);
    EXPECT_EQ(cards->TotalValue->GetText(), "Total: 5s");
    EXPECT_TRUE(Shown(cards->GoPurchased.Get()));
    EXPECT_FALSE(Shown(cards->ButtonCoin.Get()));
    EXPECT_EQ(Rules().GetAchieveInfo(AchieveType::UNLOCK_CARD)->CurrentValue, before + 1);
    // There are coins enough for a second purchase, so it is the ownership that stops it.
    cards->UnlockCurent(true);
    EXPECT_EQ(Player().Coin, 940) << "an owned level is not sold twice";
}

TEST_F(Pages, TheDroneDialogShowsEachDroneFromStageTwentyFive) {
    BootWith([](DataGame& g) {
        // Marks stages 0 to 25 through their first mission, which puts the last completed stage at
        // the 25 the drones need.
        for (int s = 0; s < 26; ++s) // the 26th stage done: LastCompleteStage() is 25
            g.ListStages[static_cast<size_t>(s)].MissionsStatus[0].IsComplete = true;
    });
    Main()->Home->ButtonDrone->Press();
    DialogDrone* drones = Dialogs()->DialogDrone();
    ASSERT_TRUE(drones && Shown(drones));
    Step(2);
    drones->DroneItems[3]->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(drones->FocusId, 3);
    // Names count from one while ids count from zero, so id 3 is Drone 4; the skill text is looked
    // up by the id.
    EXPECT_EQ(drones->DroneDetail->TextName->GetText(), "Drone 4");
    EXPECT_EQ(drones->DroneDetail->TextDescription->GetText(), TextData::DRONE_SKILL[3]);
    EXPECT_TRUE(Shown(drones->DroneItems[3]->ImageFocus.Get()));
    // The focus has to leave the first drone as well as reach the new one, so that only one of the
    // two is marked.
    EXPECT_FALSE(Shown(drones->DroneItems[0]->ImageFocus.Get()));
}

} // namespace
