// The main scene as shipped: top bar and energy, the swipe menu and tab bar, the stage map, the
// start dialogs, the result screens and the small dialogs, each driven as a player would.
#include "MainSceneFixture.h"

#include "app/AudioController.h"
#include "app/SoundLevels.h"
#include "combat/StarEffect.h"
#include "data/FormatUtil.h"
#include "data/PlaySettings.h"
#include "data/QuestInfo.h"
#include "data/TextData.h"
#include "engine/AudioSystem.h"
#include "engine/InputSystem.h"
#include "engine/PrefStore.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "match/DialogGameOver.h"
#include "match/DialogSecondChance.h"
#include "match/GameDefeat.h"
#include "match/GameVictory.h"
#include "match/PlayController.h"
#include "match/TutorialController.h"
#include "ui/BoosterItem.h"
#include "ui/DialogBossWarning.h"
#include "ui/DialogBox.h"
#include "ui/DialogBuyBooster.h"
#include "ui/DialogBuyEnergy.h"
#include "ui/DialogNoti.h"
#include "ui/DialogOpenBox.h"
#include "ui/DialogPremium.h"
#include "ui/DialogRateUs.h"
#include "ui/DialogSetting.h"
#include "ui/Home.h"
#include "ui/MissionItem.h"
#include "ui/MissionPoint.h"
#include "ui/MyToggle.h"
#include "ui/NineStars.h"
#include "ui/SelectStage.h"
#include "ui/ShopPanel.h"
#include "ui/StartGame.h"
#include "ui/StartGameEndless.h"
#include "ui/SwipeMenu.h"
#include "ui/Tab.h"
#include "ui/Toast.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using mainscene::CLOCK;
using mainscene::MainScene;

// Boots the main scene through the shared fixture, usually with a function that edits the save,
// and then presses the real buttons and reads the labels, the save and the session rules. The
// helpers here read texts, complete missions and swipe. Opening a screen often takes a few frames,
// so many tests step the world before they look. Two tests leave the fixture out: one checks the
// sound level file in a folder of its own, the other plays a first start from the loading scene.
std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->GetText() : "<none>";
}
// Completes missions of a stage: mission j of mode j / 3.
void Complete(DataGame& game, int stage, std::initializer_list<int> missions) {
    for (int j : missions)
        game.ListStages[static_cast<size_t>(stage)].MissionsStatus[static_cast<size_t>(j)].IsComplete = true;
}
// Reads as empty while the toast is hidden, so the text of an earlier message doesn't pass for a
// new one.
std::string ToastText() {
    auto* toast = GameController::DialogManager->Toast();
    return toast && toast->gameObject().ActiveSelf() ? toast->Text->GetText() : "";
}
// Like ToastText, this counts only a notice that is on screen.
std::string NoticeText() {
    auto* noti = GameController::DialogManager->DialogNoti();
    return noti && noti->gameObject().ActiveSelf() ? noti->TextContent->GetText() : "";
}

// Follows one save through three states: energy coming back with time, premium, and premium run
// out. CLOCK stands for the present, so every span is exact.
TEST_F(MainScene, EnergyRegeneratesOnTheTopBarAndPremiumIsUnlimited) {
    Boot([](DataGame& g) {
        g.PlayerProfile.Energy = 0;
        g.PlayerProfile.TimeEnergy = CLOCK.AddSeconds(-55 * 60).ToPacked();
    });
    MainController* main = Main();
    ASSERT_NE(main, nullptr);
    // 55 minutes: two points, the clock 15 minutes into the next one.
    EXPECT_EQ(Player().Energy, 2);
    EXPECT_EQ(TextOf(main->TextEnergy), "2/20");
    // A point takes 20 minutes. Of the 55 minutes 40 became two points, and the 15 left over leave
    // 300 seconds to the next.
    EXPECT_EQ(TextOf(main->TextEnergyCountDown), FormatUtil::FormatTime(300));
    // The stamp moves on by whole points only, to 15 minutes ago, so the time already waited is
    // not lost.
    EXPECT_EQ(DateTime::FromPacked(Player().TimeEnergy)->Ticks(), CLOCK.AddSeconds(-15 * 60).Ticks());

    Game().IsPremium = true;
    Game().TimeBuyPremium = CLOCK.AddDays(-1).ToPacked();
    // 61 frames are just over a second, enough for the top bar's next check to run.
    Step(61);
    EXPECT_EQ(TextOf(main->TextEnergy), "unlimited");
    EXPECT_EQ(Player().Energy, Rules().MaxEnergy());
    EXPECT_EQ(Player().TimeEnergy, 0);
    EXPECT_EQ(Rules().PremiumDayRemain, 7);

    // Expired: the premium checks left the clock unset, so the next check fills the bar.
    Game().TimeBuyPremium = CLOCK.AddDays(-8.5).ToPacked();
    Step(61);
    EXPECT_FALSE(Game().IsPremium);
    // The energy is lowered by hand, so that the bar reading full afterwards can come only from
    // the next check.
    Player().Energy = 3;
    Step(61);
    EXPECT_EQ(Player().Energy, Rules().MaxEnergy());
    EXPECT_EQ(TextOf(main->TextEnergy), "20/20");
    EXPECT_EQ(TextOf(main->TextEnergyCountDown), "FULL");
}

// Takes the path from the home page over the map to the start dialog and into the match, then
// checks what the start has cost.
TEST_F(MainScene, PlayChargesEnergyAndBoostersAndAFullBarRestartsTheClock) {
    Boot([](DataGame& g) {
        // The bar is full, so this hour-old stamp must count for nothing. If it were kept, the
        // first point spent would come back at once.
        g.PlayerProfile.TimeEnergy = CLOCK.AddSeconds(-3600).ToPacked();
        g.PlayerProfile.NumBoosters = {0, 0, 2, 0, 0, 0};
    });
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    ASSERT_TRUE(Shown(main->SelectStage.Get()));
    EXPECT_FALSE(Shown(main->SwipeMenu.Get())) << "the swipe menu hides under the map";
    main->SelectStage->ButtonContinue->Press();
    StartGame* start = main->StartGame.Get();
    ASSERT_TRUE(Shown(start));
    Step();
    EXPECT_EQ(TextOf(start->TextLevel), "LEVEL 1");
    BoosterItem* coins = start->ButtonBoosters[2].Get();
    EXPECT_EQ(TextOf(coins->TextNum), "2");
    EXPECT_FALSE(Shown(coins->ImagePlus.Get()));
    EXPECT_TRUE(Shown(start->ButtonBoosters[0]->ImagePlus.Get())) << "none in stock: the plus shows";
    coins->Button->Press();
    EXPECT_TRUE(Rules().ListBoosters[2]);
    EXPECT_EQ(TextOf(start->TextBooster), "DOUBLE GOLD GAINED FROM THIS STAGE");

    // The clock moves on before the start, so the new stamp can be told from CLOCK as well as from
    // the old one.
    GameClock::SetNow(CLOCK.AddSeconds(30));
    start->ButtonPlay->Press();
    EXPECT_EQ(Player().Energy, Rules().MaxEnergy() - 1);
    EXPECT_EQ(DateTime::FromPacked(Player().TimeEnergy)->Ticks(), CLOCK.AddSeconds(30).Ticks());
    // One of the two coin boosters in stock is used up, and the match data notes that one was
    // taken.
    EXPECT_EQ(Player().NumBoosters[2], 1);
    EXPECT_EQ(Rules().MatchData.NumBooster, 1);
    EXPECT_EQ(Rules().MatchData.Stage, 0);
    EXPECT_TRUE(ScreenManager::IsLoadScreen) << "the match is on its way";
}

// Before the fifth stage (the first boss) a player who can afford the first ship upgrade is sent
// to it instead of into the match; one who cannot starts the match as usual.
void BootAtTheFirstBoss(MainScene& t, int coins) {
    t.Boot([coins](DataGame& g) {
        g.CurrentStage = DialogBossWarning::WARNING_STAGE;
        g.MaxStage = DialogBossWarning::WARNING_STAGE;
        g.TutorialInfo.FirstUpgrade = true;
        g.PlayerProfile.Coin = coins;
    });
    t.Main()->StartGame->Open();
    t.Step();
}

TEST_F(MainScene, TheBossWarningSendsAPlayerWhoCanAffordItToTheUpgrade) {
    BootAtTheFirstBoss(*this, 1000000);
    MainController* main = Main();
    // Play returns false when no match starts. Here the warning has taken its place.
    EXPECT_FALSE(main->StartGame->Play());
    EXPECT_FALSE(ScreenManager::IsLoadScreen) << "no match yet";
    DialogBossWarning* warning = Dialogs()->DialogBossWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(Shown(warning));
    // The warning alone doesn't turn the page. Only its button moves from the home tab, 2, to the
    // upgrade tab, 1.
    EXPECT_EQ(main->TabOption->Value, 2);
    Step();
    warning->ButtonUpgrade->Press();
    EXPECT_FALSE(Shown(warning));
    EXPECT_EQ(main->TabOption->Value, 1) << "on the upgrade tab";
    EXPECT_NE(log.find("first_upgrade"), std::string::npos);
    // Once the page has slid in (0.75 s), the hand points at the ship's coin upgrade.
    TutorialController* hand = Dialogs()->TutorialController();
    ASSERT_NE(hand, nullptr);
    // The slide lasts 45 frames. The hand must still be hidden after 40 and be there after 50.
    Step(40);
    EXPECT_FALSE(Shown(hand));
    Step(10);
    EXPECT_TRUE(Shown(hand));
    EXPECT_EQ(hand->CurrentButton(), main->UpgradePanel->ShipItems->ButtonUpgradeCoin.Get());
    Step(30);
    Shot("boss_warning_upgrade_hand.png");
}

// The same stage and the same pending lesson as above, but no coins, so the warning must not stand
// in the way.
TEST_F(MainScene, WithoutTheCoinsForTheUpgradeTheFifthStageStartsAsUsual) {
    BootAtTheFirstBoss(*this, 0);
    EXPECT_TRUE(Main()->StartGame->Play());
    EXPECT_TRUE(ScreenManager::IsLoadScreen);
}

TEST_F(MainScene, WithoutEnergyTheMatchDoesNotStartAndEnergyIsOffered) {
    Boot([](DataGame& g) {
        g.PlayerProfile.Energy = 0;
        // With the stamp at the present no time has passed, so no energy comes back before the
        // start is tried.
        g.PlayerProfile.TimeEnergy = CLOCK.ToPacked();
        g.PlayerProfile.Gem = 10;
    });
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    main->SelectStage->ButtonContinue->Press();
    EXPECT_FALSE(main->StartGame->Play());
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    EXPECT_NE(log.find("use_up_energy"), std::string::npos);
    // The failed start has already opened this dialog, which is why the test doesn't call Show
    // here.
    DialogBuyEnergy* buy = Dialogs()->DialogBuyEnergy();
    ASSERT_TRUE(Shown(buy));
    Step();
    // 10 gems do not pay 30: the dialog is closed, the notice says why, energy stays.
    buy->ButtonBuy->Press();
    EXPECT_FALSE(Shown(buy));
    EXPECT_EQ(NoticeText(), "NOT ENOUGHT GEM.");
    EXPECT_EQ(Player().Energy, 0);
    EXPECT_EQ(Player().Gem, 10);
    // 31 gems pay the price of 30 and leave 1, so the test also sees that the price is taken just
    // once.
    Player().Gem = 31;
    buy->Show();
    Step();
    buy->ButtonBuy->Press();
    EXPECT_EQ(Player().Energy, Rules().MaxEnergy());
    EXPECT_EQ(Player().Gem, 1);
}

// The button leads from one dialog to the other: the first closes, the second opens, and the save
// stays as it was.
TEST_F(MainScene, GoPremiumInTheEnergyDialogOpensThePremiumOffer) {
    Boot([](DataGame& g) { g.PlayerProfile.Energy = 0; });
    DialogBuyEnergy* buy = Dialogs()->DialogBuyEnergy();
    buy->Show();
    Step();
    buy->ButtonPremium->Press();
    EXPECT_FALSE(Shown(buy));
    EXPECT_TRUE(Shown(Dialogs()->DialogPremium())) << "the way to unlimited energy";
    EXPECT_FALSE(Game().IsPremium) << "opening the offer buys nothing";
    Step(40);
    Shot("energy_go_premium.png");
}

TEST_F(MainScene, TheBoxesButtonOpensTheBoxScreenAndSaysSoToAnalytics) {
    Boot();
    Main()->Home->ButtonBox->Press();
    EXPECT_TRUE(Shown(Dialogs()->DialogBox()));
    EXPECT_NE(log.find("analytics: click_button_box"), std::string::npos);
}

// Whether the centre of `button` lies inside the scroll view's visible rectangle.
bool InView(engine::ScrollRect& scroll, engine::Button& button) {
    engine::RectTransform* view =
        scroll.Viewport ? scroll.Viewport.Get() : scroll.gameObject().GetComponent<engine::RectTransform>();
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    glm::vec3 v[4], b[4];
    view->GetWorldCorners(v);
    rect->GetWorldCorners(b);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre. Taking min and max of
    // the view's corners makes the order of its top and bottom unimportant.
    const float y = (b[0].y + b[2].y) / 2;
    return y > std::min(v[0].y, v[2].y) && y < std::max(v[0].y, v[2].y);
}

// A scroll position of 0 is the bottom of the list and 1 is the top. The third press starts with
// the shop already open at the gem packs, so it shows that a plus button scrolls there even when
// no page has to turn.
TEST_F(MainScene, TheTopBarPlusButtonsOpenTheShopAtTheirPacks) {
    Boot();
    MainController* main = Main();
    auto* shop = main->ShopPanel->GetComponent<ShopPanel>();
    ASSERT_NE(shop, nullptr);
    main->Home->ButtonPlay->Press();
    ASSERT_TRUE(Shown(main->SelectStage.Get()));
    main->ButtonAddCoin->Press();
    Step(60); // the swipe menu slides to the shop
    EXPECT_FALSE(Shown(main->SelectStage.Get())) << "the map gives way to the shop";
    EXPECT_EQ(main->TabOption->Value, MainController::SHOP_TAB);
    engine::ScrollRect& scroll = *shop->ScrollRect;
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 0.01f) << "coin packs at the bottom";
    EXPECT_TRUE(InView(scroll, *shop->ButtonBuyCoin1));
    Shot("shop_coin_packs.png");
    main->ButtonAddGem->Press();
    Step(60);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 0.01f) << "gem packs at the top";
    EXPECT_FALSE(InView(scroll, *shop->ButtonBuyCoin1));
    Shot("shop_gem_packs.png");
    main->ButtonAddCoin->Press();
    Step(60); // the swipe menu slides to the shop
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 0.01f);
}

// Drags a finger across the middle of the screen by `dx` design pixels (negative: to the left).
void Swipe(MainScene& t, float dx) {
    auto& in = engine::InputSystem::Ensure(*t.world).Injector();
    const float y = engine::Screen::Size().y * 0.45f;
    const float x0 = 360.0f - dx / 2;
    in.Press({x0, y}, 31);
    t.Step();
    for (int i = 1; i <= 6; ++i) {
        in.Move({x0 + dx * static_cast<float>(i) / 6.0f, y}, 31);
        t.Step();
    }
    in.Release(31);
    t.Step(40);
}

TEST_F(MainScene, SwipesTurnOnePageBeyondAThresholdAndStopAtBothEnds) {
    Boot();
    MainController* main = Main();
    SwipeMenu* swipe = main->SwipeMenu.Get();
    Tab* tabs = main->TabOption.Get();
    ASSERT_EQ(swipe->MinTabIndex, 2) << "the menu starts on the home page";
    // 720 * 15 / 159 is 67.9. The first swipe of about 60 pixels therefore stays on the page and
    // the second, of about 98, turns it.
    const float threshold = 720.0f * 15.0f / 159.0f; // about 68 pixels
    Swipe(*this, -(threshold - 8));
    EXPECT_EQ(swipe->MinTabIndex, 2) << "a short swipe stays";
    Swipe(*this, -(threshold + 30));
    EXPECT_EQ(swipe->MinTabIndex, 3);
    EXPECT_EQ(tabs->Value, 3) << "the tab bar follows the page";
    // 200 pixels are nearly three thresholds, but still turn a single page.
    Swipe(*this, -200);
    EXPECT_EQ(swipe->MinTabIndex, 4);
    Swipe(*this, -200);
    EXPECT_EQ(swipe->MinTabIndex, 4) << "no page after the shop";
    tabs->Buttons[0]->Press();
    Step(30);
    EXPECT_EQ(swipe->MinTabIndex, 0) << "a tab turns the menu";
    Swipe(*this, 200);
    EXPECT_EQ(swipe->MinTabIndex, 0) << "no page before the cards";
    // The first page still answers to a swipe the other way, so the stop at the end has not
    // blocked the menu.
    Swipe(*this, 200 * -1);
    EXPECT_EQ(swipe->MinTabIndex, 1);
}

// SetFocus(-1) changes only the look of the tab bar: every button takes the normal sprite and
// loses its label. The value, the page and the callback are left alone, so the bar still knows its
// page.
TEST_F(MainScene, UnfocusingTheTabBarTouchesNoPageAndRunsNoCallback) {
    Boot();
    Tab* tabs = Main()->TabOption.Get();
    int calls = 0;
    tabs->SetFocusCallBack([&calls] { ++calls; });
    tabs->SetFocus(-1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tabs->Value, 2);
    EXPECT_EQ(Main()->SwipeMenu->MinTabIndex, 2);
    for (auto& b : tabs->Buttons) {
        EXPECT_EQ(b->gameObject().GetComponent<engine::Image>()->GetSprite(), tabs->SpriteNormal.Get());
        EXPECT_FALSE(Tab::LabelOf(b.Get())->gameObject().ActiveSelf());
    }
    // A real index runs the callback once and gives that button the focus sprite.
    tabs->SetFocus(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tabs->ButtonFocus(), tabs->Buttons[4].Get());
    EXPECT_EQ(tabs->Buttons[4]->gameObject().GetComponent<engine::Image>()->GetSprite(),
              tabs->SpriteFocus.Get());
}

TEST_F(MainScene, TheQuestDotShowsForADueComboEvenWithNothingToClaim) {
    Boot();
    MainController* main = Main();
    QuestInfo claimed;
    claimed.Status = 2;
    // Two quests with Status 2 and one untouched make the first combo due. With all achievements
    // at status 0, the combo is the only thing left that can light the dot.
    Game().QuestInfos = {claimed, claimed, QuestInfo()};
    for (auto& a : Game().AchieveInfos)
        a.Status = 0;
    Game().ReceiveDailyCombo = {false, false, false};
    main->CheckAchievementAndQuest();
    EXPECT_TRUE(main->IsDailyQuestWarning);
    EXPECT_TRUE(Shown(main->DotAchievement.Get()));
    // Once the combo is marked as received, the next check must put the dot out again.
    Game().ReceiveDailyCombo[0] = true;
    main->CheckAchievementAndQuest();
    EXPECT_FALSE(main->IsDailyQuestWarning);
    EXPECT_FALSE(Shown(main->DotAchievement.Get()));
}

// First checks the rule that opens stages, then the reasons the map gives for a locked node. Stage
// ids count from 0 here, so id 10 is the eleventh stage.
TEST_F(MainScene, StagesOpenOneAtATimeInOrderAndTheGatesAskForStars) {
    Boot();
    MainController* main = Main();
    DataGame& g = Game();
    // Stage 2 waits for stage 1's normal level-complete mission.
    Complete(g, 0, {1, 2});
    main->CheckStageAvailable();
    EXPECT_FALSE(g.ListStages[1].IsOpen);
    for (int i = 0; i < 10; ++i) {
        g.ListStages[static_cast<size_t>(i)].IsOpen = true;
        Complete(g, i, {0});
    }
    Complete(g, 0, {3, 4, 5, 6, 7, 8});
    Complete(g, 1, {1});
    // 10 + 2 + 6 + 1 = 19 stars: not yet the 20 of stage id 10 (the eleventh).
    ASSERT_EQ(Rules().CountStars(), 19);
    main->CheckStageAvailable();
    EXPECT_FALSE(g.ListStages[10].IsOpen);
    // The twentieth star opens the gate. Id 11 stays closed, since a check opens no more than one
    // stage.
    Complete(g, 1, {3});
    main->CheckStageAvailable();
    EXPECT_TRUE(g.ListStages[10].IsOpen) << "20 stars open stage id 10";
    EXPECT_FALSE(g.ListStages[11].IsOpen) << "one stage per check";

    // On the map a locked node says why.
    main->Home->ButtonPlay->Press();
    SelectStage* map = main->SelectStage.Get();
    ASSERT_EQ(map->MissionPoints().size(), 50u);
    Step();
    // For id 12 the stage before it is not open either, so the message is about the order and not
    // about stars.
    map->OnNodeClick(map->GetMissionPoint(12));
    EXPECT_EQ(ToastText(), "You must unlock level in order!");
    // Back below 20 stars, stage id 10 is closed again: its node asks for the stars.
    g.ListStages[10].IsOpen = false;
    g.ListStages[1].MissionsStatus[3].IsComplete = false;
    // The flags were changed behind the map's back, so it is opened again before the node is
    // clicked.
    map->Open();
    map->OnNodeClick(map->GetMissionPoint(10));
    EXPECT_EQ(ToastText(), TextData::Format(TextData::STAR_REQUIRE, 20));
    EXPECT_FALSE(Shown(main->StartGame.Get()));
    // An open node makes its stage the current one and brings up the start dialog.
    map->OnNodeClick(map->GetMissionPoint(8));
    EXPECT_TRUE(Shown(main->StartGame.Get()));
    EXPECT_EQ(g.CurrentStage, 8);
}

TEST_F(MainScene, TheMapShowsStarsFocusBoxesAndTheEndlessGate) {
    Boot([](DataGame& g) {
        Complete(g, 0, {0, 1});
        g.ListStages[1].IsOpen = true;
        g.CurrentStage = 1;
    });
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    SelectStage* map = main->SelectStage.Get();
    MissionPoint* first = map->GetMissionPoint(0);
    // Row 0 is the normal mode. Missions 0 and 1 are done, so two of its three stars are earned.
    EXPECT_EQ(first->NineStars->EarnedInRow(0), 2);
    EXPECT_FALSE(first->NineStars->RowVisible(2)) << "no hard star: no hell row";
    EXPECT_FALSE(first->IsLock);
    EXPECT_TRUE(map->GetMissionPoint(2)->IsLock);
    EXPECT_TRUE(map->GetMissionPoint(2)->ImageMission->Grey);
    EXPECT_EQ(map->IdFocus(), 1);
    // The focus marker sits at the node's position plus the offset of the node's ship spot, both
    // local positions.
    const glm::vec3 spot = map->GetMissionPoint(1)->transform().LocalPosition() +
                           map->GetMissionPoint(1)->ShipTranform->LocalPosition();
    EXPECT_EQ(map->ImageFocus->LocalPosition(), spot);
    // A fly to a locked node goes nowhere.
    map->SetMapFocus(5, true);
    EXPECT_EQ(Game().CurrentStage, 1);

    EXPECT_TRUE(Shown(map->EndlessDisable.Get()));
    map->ButtonEndless->Press();
    EXPECT_EQ(ToastText(), "You must unlock level <color=#FF8700>10</color>");
    map->BoxsReward[0]->Press();
    EXPECT_EQ(ToastText(), "You must pass level <color=#FF8700>10</color> to receive this box!");

    // Stage ids 9 and 49 are levels 10 and 50, which the first and the fifth reward box wait for.
    Complete(Game(), 9, {0});
    Complete(Game(), 49, {0});
    map->BoxsReward[0]->Press();
    EXPECT_EQ(Player().NumSuperBox, 1);
    EXPECT_TRUE(Game().ReceiveLevelReward[0]);
    EXPECT_FALSE(Shown(map->BoxsReward[0].Get()));
    DialogOpenBox* opening = Dialogs()->DialogOpenBox();
    EXPECT_TRUE(Shown(opening));
    EXPECT_EQ(opening->Type(), 1) << "a super box to open";
    // Closing without opening leaves the super box in stock, so the count is still 1 at the end.
    opening->Hide();
    Step(30);
    map->BoxsReward[4]->Press();
    // The mega box reward comes as 20 keys, and opening the box below spends them all.
    EXPECT_EQ(Player().NumKey, 20);
    EXPECT_TRUE(Shown(opening)) << "the mega box opening, not the boxes screen";
    EXPECT_EQ(opening->Type(), 2);
    EXPECT_FALSE(Shown(Dialogs()->DialogBox()));
    Step(30);
    Shot("map_reward_mega_box.png");
    opening->OnOpenButton();
    EXPECT_EQ(Player().NumKey, 0) << "the keys paid for it";
    EXPECT_TRUE(opening->IsOpening());
    // A second click on a box already received must not add another super box.
    map->OnBoxClick(0);
    EXPECT_EQ(Player().NumSuperBox, 1) << "each box once";
}

// The dialog opens in normal mode, and each harder mode asks for a star in the one below it. A
// refused press must leave the mode, the focus frames and the session rules as they were.
TEST_F(MainScene, AHarderModeNeedsAStarInTheEasierOne) {
    Boot();
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    main->SelectStage->ButtonContinue->Press();
    StartGame* start = main->StartGame.Get();
    Step();
    start->ButtonHard->Press();
    EXPECT_EQ(NoticeText(), StartGame::MODE_LOCKED);
    EXPECT_EQ(Rules().CurrentModeGame, 0);
    EXPECT_TRUE(Shown(start->FocusNormal.Get()));
    EXPECT_FALSE(Shown(start->FocusHard.Get()));

    // Mission 2 alone is enough: any star of the easier mode counts, not just the one for
    // completing the stage.
    Complete(Game(), 0, {2});
    start->ButtonHard->Press();
    EXPECT_EQ(Rules().CurrentModeGame, 1);
    EXPECT_EQ(Game().ListStages[0].CurrentMode, 1) << "remembered for the stage";
    EXPECT_TRUE(Shown(start->FocusHard.Get()));
    // The hard reward for stage id 0 is 300 below the 1900 that the victory test expects for stage
    // id 3.
    EXPECT_EQ(start->MissionItems[0]->Coin, 1600);
    start->ButtonHell->Press();
    EXPECT_EQ(Rules().CurrentModeGame, 1) << "hell needs a hard-mode star";
    Complete(Game(), 0, {4});
    start->ButtonHell->Press();
    EXPECT_EQ(Rules().CurrentModeGame, 2);
    EXPECT_TRUE(start->MissionItems[0]->IsDone() == false);

    // Reopening restores the stage's mode and clears the boosters taken.
    Rules().ListBoosters[3] = true;
    start->Close();
    start->Open();
    EXPECT_EQ(start->modeGame, 2);
    EXPECT_FALSE(Rules().ListBoosters[3]);
}

// A pack costs 4000 coins and holds three boosters. 3999 is one coin short, so neither the coins
// nor the stock nor the choice for the match may change.
TEST_F(MainScene, BuyingABoosterWithTooFewCoinsChangesNothing) {
    Boot([](DataGame& g) { g.PlayerProfile.Coin = 3999; });
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    main->SelectStage->ButtonContinue->Press();
    StartGame* start = main->StartGame.Get();
    Step();
    BoosterItem* shield = start->ButtonBoosters[4].Get();
    shield->Button->Press();
    DialogBuyBooster* buy = Dialogs()->DialogBuyBooster();
    ASSERT_TRUE(Shown(buy));
    Step();
    EXPECT_EQ(TextOf(buy->TextDes), "ACTIVE SHIELD");
    buy->ButtonOk->Press();
    EXPECT_EQ(NoticeText(), "NOT ENOUGHT COIN.");
    EXPECT_EQ(Player().Coin, 3999);
    EXPECT_EQ(Player().NumBoosters[4], 0);
    EXPECT_FALSE(Rules().ListBoosters[4]);

    // 4500 - 4000 leaves 500. The bought booster is also chosen for the match at once, without
    // another press.
    Player().Coin = 4500;
    shield->Button->Press();
    Step();
    buy->ButtonOk->Press();
    EXPECT_EQ(Player().Coin, 500);
    EXPECT_EQ(Player().NumBoosters[4], 3);
    EXPECT_TRUE(Rules().ListBoosters[4]) << "bought boosters go into the match";
    EXPECT_EQ(TextOf(shield->TextNum), "3");
}

struct ResultCase {
    bool CoinBooster;
};

// Wins the same stage three times: as a first clear, as a replay, and with the coin booster after
// one mission has been reset.
TEST_F(MainScene, AFlawlessFirstClearInHardModePaysThreeMissionsOnceAndTheCoinBoosterDoublesThem) {
    Boot([](DataGame& g) {
        g.CurrentStage = 3;
        g.ListStages[3].IsOpen = true;
        g.PlayerProfile.Coin = 0;
    });
    MainController* main = Main();
    // Sets up a flawless win in hard mode: every enemy destroyed, no damage taken, coins
    // collected. Opening the victory screen is what pays, so each call is one payout.
    auto win = [&](bool coinBooster) {
        Rules().CurrentModeGame = 1;
        Rules().ListBoosters = {};
        Rules().ListBoosters[static_cast<size_t>(BoosterType::COIN)] = coinBooster;
        MatchData& m = Rules().MatchData;
        // Starts from fresh match data, so nothing from the previous win is counted again.
        m = MatchData();
        m.EnemyDestroy = m.TotalEnemy = 40;
        m.IsUndamaged = true;
        m.CoinColect = 50.5f;
        m.Score = 1234;
        main->GameVictory->Open();
    };
    const int reward = DataManager::GetMissionReward(3, 1);
    ASSERT_EQ(reward, 1000 + 300 + 600);
    win(false);
    auto* victory = dynamic_cast<GameVictory*>(main->GameVictory.Get());
    ASSERT_NE(victory, nullptr);
    EXPECT_TRUE(Shown(victory));
    // The 50.5 coins of the match count as 50, and three missions at 1900 bring the total to 5750.
    EXPECT_EQ(Player().Coin, 50 + 3 * reward);
    EXPECT_EQ(Game().StarColect, 3);
    // Mode 1 owns missions 3 to 5. Those of the normal and hell modes must stay open.
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(Game().ListStages[3].MissionsStatus[static_cast<size_t>(j)].IsComplete, j >= 3 && j <= 5)
            << j;
    for (auto& item : victory->MissionItems) {
        EXPECT_TRUE(item->IsDone());
        EXPECT_EQ(item->Coin, reward);
    }
    EXPECT_EQ(TextOf(victory->TextLevel), "LEVEL 4");
    EXPECT_EQ(TextOf(victory->TextMode), "HARD");
    EXPECT_FALSE(Shown(victory->TextX2Coin.Get()));
    EXPECT_NE(log.find("win_game_hard"), std::string::npos);

    // The same clear again: the match's coins only.
    const int before = Player().Coin;
    win(false);
    EXPECT_EQ(Player().Coin, before + 50);
    EXPECT_EQ(Game().StarColect, 3);

    // With the coin booster, mission rewards are doubled with the match's coins.
    Game().ListStages[3].MissionsStatus[4].IsComplete = false;
    const int before2 = Player().Coin;
    win(true);
    EXPECT_EQ(Player().Coin, before2 + static_cast<int>((50.5f + reward) * 2.0f));
    EXPECT_TRUE(Shown(victory->TextX2Coin.Get()));
    // The session rules outlive this test, so the booster is taken out again.
    Rules().ListBoosters = {};
}

// Each mission the win completes for the first time gets a star flying into its slot, with the
// star sound as it lands; a replay flies none.
TEST_F(MainScene, TheVictoryScreenFliesAStarToEachNewlyCompletedMission) {
    Boot([](DataGame& g) { Complete(g, 0, {1}); }); // "destroy every enemy" done before
    MainController* main = Main();
    auto* victory = dynamic_cast<GameVictory*>(main->GameVictory.Get());
    ASSERT_NE(victory, nullptr);
    // Collects the flying stars under the dialogs' holder, hidden ones included, so an empty list
    // means that they are gone and not just out of sight.
    auto stars = [] {
        std::vector<StarEffect*> out;
        Dialogs()->ParentDialog->gameObject().GetComponentsInChildren(out, true);
        return out;
    };
    AudioController* audio = GameController::AudioController.Get();
    ASSERT_NE(audio, nullptr);
    // The clip is dropped from the controller's list first, so finding it there afterwards shows
    // that the sound was asked for during the flight.
    audio->AudioClips.erase(StarEffect::SOUND);
    auto win = [&] {
        MatchData& m = Rules().MatchData;
        m = MatchData();
        m.EnemyDestroy = m.TotalEnemy = 10;
        m.IsUndamaged = true;
        victory->Open();
    };
    win();
    ASSERT_EQ(stars().size(), 2u) << "missions 0 and 2 are new";
    EXPECT_FALSE(Shown(victory->MissionItems[0]->ImageStar.Get())) << "its slot waits for the star";
    EXPECT_TRUE(Shown(victory->MissionItems[1]->ImageStar.Get())) << "done before: no star";
    // After 50 frames, about 0.8 s, both stars are in the air, since the second starts 0.2 s after
    // the first.
    Step(50);
    Shot("victory_stars_flying.png");
    // 150 frames in all are 2.5 s, well past the 1.6 s at which the second star lands.
    Step(100); // 0.2 s apart, 1.4 s each
    EXPECT_TRUE(stars().empty());
    for (auto& item : victory->MissionItems)
        EXPECT_TRUE(Shown(item->ImageStar.Get()));
    EXPECT_TRUE(audio->AudioClips.contains(StarEffect::SOUND)) << "the star sound played";
    victory->Close();
    win();
    EXPECT_TRUE(stars().empty()) << "nothing new";
}

// Stage 19 counted from 0 is the twentieth. Stage 18 comes too early, a rated game is not asked
// again, and the last stage still asks while the rating is open.
TEST_F(MainScene, TheRatingPromptComesAtTheTwentiethStageUntilRated) {
    struct Case {
        int Stage;
        bool Rated;
        bool Asks;
    };
    Boot();
    MainController* main = Main();
    for (Case c :
         {Case{18, false, false}, Case{19, true, false}, Case{19, false, true}, Case{49, false, true}}) {
        SCOPED_TRACE(c.Stage);
        // A prompt left over from the case before would look like a new one, so everything is
        // closed first.
        Dialogs()->HideAllDialog();
        Game().CurrentStage = c.Stage;
        Game().IsRateUs = c.Rated;
        Rules().MatchData = MatchData();
        main->GameVictory->Open();
        EXPECT_EQ(Shown(Dialogs()->DialogRateUs()), c.Asks);
        main->GameVictory->Close();
    }
    // The last case leaves its prompt open, and this is the one answered here.
    DialogRateUs* rate = Dialogs()->DialogRateUs();
    Step();
    rate->ButtonYes->Press();
    EXPECT_TRUE(Game().IsRateUs);
    EXPECT_FALSE(Shown(rate));
}

// ButtonUpgrade is the button that goes on from the victory screen. After the last stage it leads
// to the map, and at a star gate it stays put and says how many stars are needed.
TEST_F(MainScene, NextStageStopsAtTheLastAndAtAStarGate) {
    Boot();
    MainController* main = Main();
    auto* victory = dynamic_cast<GameVictory*>(main->GameVictory.Get());
    Game().CurrentStage = 49;
    Rules().MatchData = MatchData();
    victory->Open();
    victory->ButtonUpgrade->Press();
    EXPECT_EQ(Game().CurrentStage, 49);
    EXPECT_TRUE(Shown(main->SelectStage.Get()));
    EXPECT_FALSE(Shown(victory));

    // Stage id 10 asks for 20 stars before its Next goes on.
    main->SelectStage->Close();
    // The stars in this save fall short of the gate, so the victory screen stays open and the
    // current stage doesn't move.
    Game().CurrentStage = 10;
    victory->Open();
    victory->ButtonUpgrade->Press();
    EXPECT_EQ(ToastText(), TextData::Format(TextData::STAR_REQUIRE, 20));
    EXPECT_EQ(Game().CurrentStage, 10);
    EXPECT_TRUE(Shown(victory));
}

TEST_F(MainScene, DecliningTheSecondChanceInACampaignStageGoesStraightToDefeat) {
    Boot([](DataGame& g) { g.PlayerProfile.Coin = 100; });
    Rules().MatchData = MatchData();
    Rules().MatchData.CoinColect = 42;
    DialogSecondChance* offer = Dialogs()->DialogSecondChance();
    ASSERT_NE(offer, nullptr);
    offer->Show();
    Step();
    offer->ButtonNo->Press();
    // Declining loads the main scene anew, so Main() is asked again afterwards instead of keeping
    // a pointer into the old scene.
    ASSERT_TRUE(RunUntilOpen("Main"));
    auto* defeat = dynamic_cast<GameDefeat*>(Main()->GameDefeat.Get());
    ASSERT_TRUE(Shown(defeat));
    // The 42 collected coins are paid on top of the 100, and the loss is counted once.
    EXPECT_EQ(Player().Coin, 142);
    EXPECT_EQ(Rules().NumLose, 1);
    defeat->ButtonRestart->Press();
    EXPECT_TRUE(Shown(Main()->StartGame.Get()));
}

// The defeat screen counts up the coins the match collected; the coin booster then doubles
// what is paid, which its x2 badge says.
TEST_F(MainScene, TheDefeatScreenShowsTheCollectedCoinsAndPaysThemDoubledWithTheBooster) {
    Boot([](DataGame& g) { g.PlayerProfile.Coin = 100; });
    auto* defeat = dynamic_cast<GameDefeat*>(Main()->GameDefeat.Get());
    ASSERT_NE(defeat, nullptr);
    for (bool booster : {false, true}) {
        Rules().ListBoosters = {};
        Rules().ListBoosters[static_cast<size_t>(BoosterType::COIN)] = booster;
        Rules().MatchData = MatchData();
        // The half coin shows where the rounding happens: 42.5 pays 42, but doubled it pays 85 and
        // not 84.
        Rules().MatchData.CoinColect = 42.5f;
        const int before = Player().Coin;
        defeat->Open();
        Step(40); // the count-up takes 0.5 s
        // The label shows what was collected, with or without the booster. Only the payout and the
        // badge differ.
        EXPECT_EQ(TextOf(defeat->TextGoldCollect), "42") << "booster " << booster;
        EXPECT_EQ(Shown(defeat->TextX2Coin.Get()), booster);
        EXPECT_EQ(Player().Coin, before + (booster ? 85 : 42));
        if (booster) Shot("defeat_coins_before_x2.png");
        defeat->Close();
    }
    Rules().ListBoosters = {};
}

// Plays a whole endless round: start dialog, match, game over, declined offer, game over dialog,
// and back to the start dialog with the kills counted and the reward claimed.
TEST_F(MainScene, DecliningTheSecondChanceInEndlessModeEndsWithTheGameOverDialog) {
    Boot([](DataGame& g) {
        g.PlayerProfile.Coin = 100;
        // Endless mode opens with level 10, which is stage id 9.
        g.ListStages[9].IsOpen = true;
        g.BestKillEnemy = 3;
        g.TutorialInfo.FirstUpgrade = false; // no second chance while that lesson is pending
    });
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    main->SelectStage->ButtonEndless->Press();
    StartGameEndless* endless = main->StartGameEndless.Get();
    ASSERT_TRUE(Shown(endless));
    Step();
    EXPECT_EQ(TextOf(endless->TextLevel), "MISSION 1");
    EXPECT_EQ(TextOf(endless->TextMissionDes), "KILL 50 ENEMIES");
    EXPECT_EQ(TextOf(endless->TextBest), "THE BEST: 3");
    EXPECT_FALSE(Shown(endless->ButtonClaim.Get()));
    ASSERT_TRUE(endless->Play());
    ASSERT_TRUE(RunUntilOpen("Play"));
    PlayController* play = PlayController::Instance();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(Rules().MatchData.IsEndless);
    Step(60);
    play->GameOver();
    Step(120);
    DialogSecondChance* offer = Dialogs()->DialogSecondChance();
    ASSERT_TRUE(Shown(offer)) << "ads are ready and one second chance is left";
    // The match stands still while the offer is open, so nothing goes on behind the player's back.
    EXPECT_EQ(play->GameStatus, PlayController::Game_Status::PAUSE);
    offer->ButtonNo->Press();
    EXPECT_EQ(play->NumSecondChance, 0);
    Step(4 * 60);
    DialogGameOver* over = Dialogs()->DialogGameOver();
    // On failure only the last 3000 characters of the log are printed.
    ASSERT_TRUE(Shown(over)) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_EQ(Player().Coin, 100 + static_cast<int>(Rules().MatchData.CoinColect));
    EXPECT_NE(log.find("_lose"), std::string::npos);
    // Next shows on real time though the game stands still, and returns to the endless start.
    Rules().MatchData.EnemyDestroy = 60;
    Step(2 * 60 + 5);
    ASSERT_TRUE(Shown(over->ButtonNext_Node.Get()));
    over->ButtonNext->Press();
    ASSERT_TRUE(RunUntilOpen("Main"));
    // The main scene was loaded again, so the old pointer is replaced before it is used.
    endless = Main()->StartGameEndless.Get();
    ASSERT_TRUE(Shown(endless));
    EXPECT_EQ(Game().EnermyKillInLevel, 60);
    EXPECT_EQ(Game().BestKillEnemy, 60);
    EXPECT_TRUE(Shown(endless->ButtonClaim.Get())) << "60 of 50 killed";
    // Opening again adds nothing: the match data was reset.
    endless->Open();
    EXPECT_EQ(Game().EnermyKillInLevel, 60);
    const int coins = Player().Coin;
    endless->ButtonClaim->Press();
    EXPECT_EQ(Player().Coin, coins + DataManager::GetRewardEndless(0));
    EXPECT_EQ(Game().MissionLevel, 1);
    // Claiming moves on to the next mission and starts its kill count from zero, so the button
    // hides again.
    EXPECT_EQ(Game().EnermyKillInLevel, 0);
    EXPECT_FALSE(Shown(endless->ButtonClaim.Get()));
}

// Each toggle is checked in the save right after the press, with the dialog still open, since
// there is no confirm step.
TEST_F(MainScene, SettingsTakeEffectAtOnceAndAreKeptInTheSave) {
    Boot();
    Main()->ButtonSetting->Press();
    DialogSetting* settings = Dialogs()->DialogSetting();
    ASSERT_TRUE(Shown(settings));
    Step();
    EXPECT_TRUE(settings->MyToggleMusic->Value);
    EXPECT_TRUE(Shown(settings->ImageFocusControl2.Get())) << "ModeControl 1 by default";
    settings->MyToggleMusic->Button->Press();
    EXPECT_FALSE(Game().IsMusic);
    settings->MyToggleSound->Button->Press();
    EXPECT_FALSE(Game().IsSound);
    EXPECT_TRUE(Shown(settings->MyToggleSound->TextOff.Get()));
    settings->MyToggleVibrate->Button->Press();
    EXPECT_FALSE(Game().IsVibrate);
    ASSERT_TRUE(settings->MyToggleShake->Value);
    settings->MyToggleShake->Button->Press();
    Step();
    Shot("settings.png");
    EXPECT_FALSE(PlaySettings::IsShake());
    // The fallback is 1, so reading 0 shows that the value was really written and is not just a
    // missing key.
    EXPECT_EQ(engine::PrefStore::Instance().GetInt(PlaySettings::SHAKE_KEY, 1), 0) << "kept in the store";
    settings->ButtonModeControl1->Press();
    // The two control buttons count from 1 and the saved mode from 0, so the first button stores
    // 0.
    EXPECT_EQ(Game().ModeControl, 0);
    EXPECT_TRUE(Shown(settings->ImageFocusControl1.Get()));
    settings->ButtonClose->Press();
    EXPECT_FALSE(Shown(settings));
}

// The label counts from 0 to 10 and the stored level from 0 to 1, so three presses down from 10
// show "7" and give 0.7 in the settings as well as in the mixer.
TEST_F(MainScene, MusicAndSoundLevelsMoveInTenthsAndReachTheMixer) {
    Boot();
    Main()->ButtonSetting->Press();
    DialogSetting* settings = Dialogs()->DialogSetting();
    ASSERT_TRUE(Shown(settings));
    Step();
    ASSERT_TRUE(settings->TextMusicLevel && settings->ButtonMusicLess && settings->ButtonSoundMore);
    EXPECT_EQ(settings->TextMusicLevel->GetText(), "10");
    for (int i = 0; i < 3; ++i)
        settings->ButtonMusicLess->Press();
    EXPECT_EQ(settings->TextMusicLevel->GetText(), "7");
    EXPECT_FLOAT_EQ(SoundLevels::Current().Music, 0.7f);
    EXPECT_FLOAT_EQ(SoundLevels::Current().Sound, 1.0f) << "the other level stays";
    engine::AudioSystem* mixer = engine::AudioSystem::Current();
    ASSERT_NE(mixer, nullptr);
    EXPECT_FLOAT_EQ(mixer->MusicLevel(), 0.7f);
    settings->ButtonSoundMore->Press();
    EXPECT_EQ(settings->TextSoundLevel->GetText(), "10") << "no louder than full";
    // Twelve presses are two more than there are steps, so the level must stop at 0 and not go
    // negative.
    for (int i = 0; i < 12; ++i)
        settings->ButtonSoundLess->Press();
    EXPECT_EQ(settings->TextSoundLevel->GetText(), "0");
    EXPECT_FLOAT_EQ(mixer->SoundLevel(), 0.0f);
    EXPECT_TRUE(Game().IsSound) << "a level is not the switch";
}

TEST(SoundLevelsFile, KeptWholeAndReadBackWithOddValuesBroughtInside) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skyvane-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_FLOAT_EQ(SoundLevels::Load(dir).Music, 1.0f) << "no file: full levels";
    SoundLevels levels;
    levels.Music = 0.3f;
    levels.Sound = 0.6f;
    ASSERT_TRUE(SoundLevels::Save(dir, levels));
    // No temporary file may be left beside the finished one after saving.
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(SoundLevels::FILE_NAME) + ".tmp")));
    SoundLevels back = SoundLevels::Load(dir);
    EXPECT_FLOAT_EQ(back.Music, 0.3f);
    EXPECT_FLOAT_EQ(back.Sound, 0.6f);
    struct Case {
        const char* Text;
        float Music, Sound;
    };
    // Numbers outside the range are pulled to its nearest end. A wrong type, text that is not
    // JSON, and JSON that is not an object all fall back to full level.
    for (const Case& c : {Case{"{\"Music\": 4, \"Sound\": -1}", 1.0f, 0.0f}, Case{"not json", 1.0f, 1.0f},
                          Case{"{\"Music\": \"loud\"}", 1.0f, 1.0f}, Case{"[0.5]", 1.0f, 1.0f}}) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Load reads it.
        std::ofstream(dir / SoundLevels::FILE_NAME) << c.Text;
        back = SoundLevels::Load(dir);
        EXPECT_FLOAT_EQ(back.Music, c.Music) << c.Text;
        EXPECT_FLOAT_EQ(back.Sound, c.Sound) << c.Text;
    }
    std::filesystem::remove_all(dir);
}

// Boots with three bad values and expects a log line for each, then checks that the screens show
// something sensible in their place.
TEST_F(MainScene, AnOutOfRangeSaveIsClampedOnDisplayAndSaysSo) {
    Boot([](DataGame& g) {
        g.CurrentStage = 77;
        g.ListStages[0].CurrentMode = 5;
        g.PlayerProfile.NumBoosters[1] = -3;
    });
    EXPECT_NE(log.find("CurrentStage 77 is outside 0..49: shown as 49"), std::string::npos) << log;
    EXPECT_NE(log.find("stage 1 has mode 5"), std::string::npos);
    EXPECT_NE(log.find("booster 1 count -3"), std::string::npos);
    MainController* main = Main();
    main->Home->ButtonPlay->Press();
    EXPECT_EQ(main->SelectStage->IdFocus(), 49);
    // Back to the first stage, whose saved mode 5 doesn't exist: its start dialog falls back to
    // normal mode.
    Game().CurrentStage = 0;
    main->SelectStage->ButtonContinue->Press();
    EXPECT_EQ(main->StartGame->modeGame, 0);
    // A count of -3 is shown like an empty stock, with the plus.
    EXPECT_TRUE(Shown(main->StartGame->ButtonBoosters[1]->ImagePlus.Get()));

    DataGame odd;
    odd.MaxStage = 80;
    odd.CurrentStage = -4;
    // Changes the save passed in and returns one message per corrected value. MaxStage may reach
    // 50, one more than the last stage index that CurrentStage may hold.
    const auto said = MainController::ClampForDisplay(odd);
    EXPECT_EQ(odd.MaxStage, 50);
    EXPECT_EQ(odd.CurrentStage, 0);
    EXPECT_EQ(said.size(), 2u);
}

} // namespace

namespace {

// Starts from an empty save and the loading scene, which the fixture's Boot would skip, so the
// game takes its own way into the tutorial. Winning there must lead to the main scene with no
// star, no completed mission and no victory screen.
TEST(TutorialVictory, ClearingTheTutorialStageEndsTheTutorialWithoutResults) {
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    DataManager::Instance().ResetSession();
    {
        // The inner block destroys the world before the preferences and the session are reset
        // below, so no object of the scene is left to use them.
        engine::World world;
        ASSERT_TRUE(world.LoadScene("Load"));
        PlayController* play = nullptr;
        // Waits up to ten seconds for the match. The assignment inside the condition keeps the
        // controller for the steps that follow.
        for (int i = 0; i < 600 && !(play = PlayController::Instance()); ++i)
            world.Step(1.0f / 60.0f);
        ASSERT_NE(play, nullptr) << "a first start plays the tutorial";
        ASSERT_TRUE(Preference::Instance().DataGame.IsFirstTimeOpen);
        for (int i = 0; i < 120; ++i)
            world.Step(1.0f / 60.0f);
        play->Victory();
        // Eight seconds cover the end of the match and the change of scene.
        for (int i = 0; i < 8 * 60; ++i)
            world.Step(1.0f / 60.0f);
        EXPECT_EQ(world.ActiveScene().Name(), "Main");
        EXPECT_FALSE(Preference::Instance().DataGame.IsFirstTimeOpen);
        EXPECT_EQ(Preference::Instance().DataGame.StarColect, 0);
        EXPECT_FALSE(Preference::Instance().DataGame.ListStages[0].MissionsStatus[0].IsComplete);
        MainController* main = GameState::MainController();
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(main->GameVictory->gameObject().ActiveSelf());
        // The time scale is global and outlives this world, so it is set back by hand.
        engine::Time::SetTimeScale(1.0f);
    }
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    DataManager::Instance().ResetSession();
}

} // namespace
