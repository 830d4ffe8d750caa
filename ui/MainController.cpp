/*
 * Runs the main menu: it repairs and reads the save, shows its numbers on the top bar and moves
 * the player between the swipe pages, dialogs and full-screen states. Awake prepares the save and
 * the chosen parts before Start wires the callbacks, which look their targets up again each time
 * they run. The tab bar and the swipe menu report to each other, and the tab's callback is the one
 * that lays out the buttons and opens the page. Update copies energy, coins and gems to their
 * labels every frame and leaves the slower checks to a tick of about a second. The save is edited
 * in place through Game(), so a change made by one method is seen at once by the next.
 */
#include "ui/MainController.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "app/LoadController.h"
#include "app/ScreenManager.h"
#include "data/AchieveInfo.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/Preference.h"
#include "data/QuestInfo.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "rules/UpgradeRules.h"
#include "services/QelAdManager.h"
#include "ui/DialogBuyEnergy.h"
#include "ui/DialogManager.h"
#include "ui/DialogPremium.h"
#include "ui/DialogPurchaseSuccess.h"
#include "ui/DialogSetting.h"
#include "ui/Home.h"
#include "ui/SelectStage.h"
#include "ui/ShopPanel.h"
#include "ui/StartGame.h"
#include "ui/StartGameEndless.h"
#include "ui/SwipeMenu.h"
#include "ui/Tab.h"
#include "ui/TutorialHand.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

#include <algorithm>
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(MainController);

namespace {
// Hands out a reference, not a copy: what is written through it changes the live save in memory,
// and OnStageOpen passes it on to SaveData.
DataGame& Game() {
    return Preference::Instance().DataGame;
}
// May give null, so callers test the result before they use it.
DialogManager* Dialogs() {
    return GameController::DialogManager.Get();
}
constexpr float TAB_RESIZE_TIME = 0.1f;
} // namespace

// _time and the two warning flags are left out: the flags are worked out again by
// CheckAchievementAndQuest, and _time starts from its initialiser.
void MainController::Visit(engine::FieldVisitor& v) {
    v.Field("RectTransform", RectTransform);
    v.Field("TabOption", TabOption);
    v.Field("SelectStage", SelectStage);
    v.Field("StartGame", StartGame);
    v.Field("StartGameEndless", StartGameEndless);
    v.Field("Home", Home);
    v.Field("UpgradePanel", UpgradePanel);
    v.Field("ShopPanel", ShopPanel);
    v.Field("GameVictory", GameVictory);
    v.Field("GameDefeat", GameDefeat);
    v.Field("TextEnergy", TextEnergy);
    v.Field("TextCoins", TextCoins);
    v.Field("TextGems", TextGems);
    v.Field("TextEnergyCountDown", TextEnergyCountDown);
    v.Field("SwipeMenu", SwipeMenu);
    v.Field("ButtonAddCoin", ButtonAddCoin);
    v.Field("ButtonAddGem", ButtonAddGem);
    v.Field("ButtonAddEnergy", ButtonAddEnergy);
    v.Field("CoinImage", CoinImage);
    v.Field("GemImage", GemImage);
    v.Field("EnergyImage", EnergyImage);
    v.Field("ButtonSetting", ButtonSetting);
    v.Field("DotAchievement", DotAchievement);
    v.Field("DotShop", DotShop);
}

// Works in place and in a fixed order, because the upper bound of CurrentStage comes from the
// MaxStage already corrected. With 30 stages, MaxStage 45 becomes 30, the last index is then 29,
// and a CurrentStage of 44 becomes 29.
std::vector<std::string> MainController::ClampForDisplay(DataGame& game) {
    std::vector<std::string> changed;
    const int stages = static_cast<int>(game.ListStages.size());
    if (game.MaxStage < 1 || game.MaxStage > stages) {
        // The upper bound is at least 1 because std::clamp needs its low bound not to exceed its
        // high one. With an empty stage list MaxStage therefore ends as 1.
        const int fixed = std::clamp(game.MaxStage, 1, std::max(1, stages));
        changed.push_back(
            fmt::format("MaxStage {} is outside 1..{}: shown as {}", game.MaxStage, stages, fixed));
        game.MaxStage = fixed;
    }
    // MaxStage counts from 1 and CurrentStage from 0, hence the minus one. The outer max turns the
    // -1 of an empty list into 0.
    const int lastStage = std::max(0, std::min(stages, game.MaxStage) - 1);
    if (game.CurrentStage < 0 || game.CurrentStage > lastStage) {
        const int fixed = std::clamp(game.CurrentStage, 0, lastStage);
        changed.push_back(fmt::format("CurrentStage {} is outside 0..{}: shown as {}", game.CurrentStage,
                                      lastStage, fixed));
        game.CurrentStage = fixed;
    }
    for (StageInfo& stage : game.ListStages)
        if (stage.CurrentMode < 0 || stage.CurrentMode > 2) {
            changed.push_back(
                fmt::format("stage {} has mode {}: shown as normal", stage.Id + 1, stage.CurrentMode));
            stage.CurrentMode = 0;
        }
    // This mode lives in the DataManager singleton and not in `game`, so the call changes it
    // whichever save was passed in.
    DataManager& rules = DataManager::Instance();
    if (rules.CurrentModeGame < 0 || rules.CurrentModeGame > 2) {
        changed.push_back(
            fmt::format("the chosen mode {} is not a mode: normal chosen", rules.CurrentModeGame));
        rules.CurrentModeGame = 0;
    }
    // Only negative counts are corrected; there is no upper limit here.
    for (size_t i = 0; i < game.PlayerProfile.NumBoosters.size(); ++i)
        if (game.PlayerProfile.NumBoosters[i] < 0) {
            changed.push_back(fmt::format("booster {} count {} is below 0: shown as 0", i,
                                          game.PlayerProfile.NumBoosters[i]));
            game.PlayerProfile.NumBoosters[i] = 0;
        }
    for (const std::string& line : changed)
        engine::Log::Warning("save document: {}", line);
    return changed;
}

// RepairSave comes first so that the default parts copied into DataManager are the repaired ones.
// `profile` is a reference into the same save, so it shows the result of the repair.
void MainController::Awake() {
    UpgradeRules::RepairSave(Game());
    DataManager& rules = DataManager::Instance();
    const Profile& profile = Game().PlayerProfile;
    rules.CurrentShip = profile.DefaultShip;
    rules.CurrentTinyShip = profile.DefaultTinyShip;
    rules.CurrentPowerCore = profile.DefaultPowerCore;
    ClampForDisplay(Game());
    CheckStageAvailable();
}

void MainController::Start() {
    StageController::Start();
    LoadController::levelNum = 0;
    engine::Time::SetTimeScale(1.0f);

    if (::SwipeMenu* swipe = SwipeMenu.Get())
        swipe->SetFocusCallBack([this] {
            ::SwipeMenu* s = SwipeMenu.Get();
            ::Tab* tab = TabOption.Get();
            // Passes a swipe on to the tab bar only when the two disagree. The tab's own callback
            // sets the swipe menu's index in turn, and this test keeps the two from answering each
            // other without end.
            if (s && tab && s->MinTabIndex != tab->Value) tab->SetFocus(s->MinTabIndex);
        });
    if (::Tab* tab = TabOption.Get()) {
        // Runs on a focus change: sizes and places the buttons, shows the label of the focused one
        // alone, then moves the swipe menu and opens the page.
        tab->SetFocusCallBack([this] {
            ::Tab* t = TabOption.Get();
            if (!t) return;
            // A missing sprite counts as zero size. The size test further down then leaves the
            // button as it is instead of shrinking it to nothing.
            auto pixels = [](engine::Sprite* sprite) {
                return sprite ? sprite->Size() * engine::Image::UNITS_PER_WORLD_UNIT : glm::vec2(0.0f);
            };
            const glm::vec2 normal = pixels(t->SpriteNormal.Get());
            const glm::vec2 focus = pixels(t->SpriteFocus.Get());
            // The buttons stand side by side, the focused one wider, the row centred.
            float width = 0;
            // The whole width is needed first so that the row can start at minus half of it. With
            // five buttons 200 wide, 300 when focused, and Value 2, the width is 1100, x starts at
            // -550 and the centres fall at -450, -250, 0, 250 and 450.
            for (size_t i = 0; i < t->Buttons.size(); ++i)
                width += static_cast<int>(i) == t->Value ? focus.x : normal.x;
            float x = -width / 2;
            for (size_t i = 0; i < t->Buttons.size(); ++i) {
                engine::Button* b = t->Buttons[i].Get();
                const bool focused = static_cast<int>(i) == t->Value;
                const glm::vec2 size = focused ? focus : normal;
                // x stands at the left edge of the button; half the width takes it to the centre,
                // which is the position set below, and the other half to the next left edge.
                x += size.x / 2;
                // An empty slot still takes up its width, so the buttons after it keep the places
                // the total width was worked out for.
                if (!b) {
                    x += size.x / 2;
                    continue;
                }
                // Ends the tweens still running on this button, so that a second focus change
                // within TAB_RESIZE_TIME does not leave an old and a new resize pulling at the
                // same rectangle.
                engine::Tweens::Kill(b->gameObject());
                if (engine::RectTransform* rect = b->gameObject().GetComponent<engine::RectTransform>();
                    rect && size.x > 0 && size.y > 0) {
                    engine::UiTweens::Size(*rect, size, TAB_RESIZE_TIME);
                    engine::UiTweens::AnchorPosX(*rect, x, TAB_RESIZE_TIME);
                }
                if (engine::Text* label = Tab::LabelOf(b)) label->gameObject().SetActive(focused);
                x += size.x / 2;
            }
            if (::SwipeMenu* s = SwipeMenu.Get()) s->SetMixTabIndex(t->Value);
            OpenPage(t->Value);
        });
    }
    if (engine::Button* b = ButtonAddCoin.Get()) b->OnClick.AddListener([this] { JumpToShop(0.0f); });
    if (engine::Button* b = ButtonAddGem.Get()) b->OnClick.AddListener([this] { JumpToShop(1.0f); });
    if (engine::Button* b = ButtonAddEnergy.Get())
        b->OnClick.AddListener([] {
            // Energy is shown as unlimited during premium, so there is nothing to buy and the
            // press is ignored.
            if (Game().IsPremium) return;
            engine::Log::Info("打开能量");
            if (DialogManager* d = Dialogs())
                if (auto* dialog = d->DialogBuyEnergy()) dialog->Show();
        });
    if (engine::Button* b = ButtonSetting.Get())
        b->OnClick.AddListener([] {
            if (DialogManager* d = Dialogs())
                if (auto* dialog = d->DialogSetting()) dialog->Show();
        });
    // Brings the star achievement's value up to the current star count. Its Status, which the dots
    // are decided by, is not set here.
    if (AchieveInfo* stars = DataManager::Instance().GetAchieveInfo(AchieveType::COLLECT_STARS))
        stars->CurrentValue = DataManager::Instance().CountStars();
    CheckAchievementAndQuest();
    // Escape / a controller's back: dialogs and the full-screen states have their way out as a
    // Cancel button. What is left is the swipe menu, where back from a side page is the home
    // page, and on the home page itself it does nothing. (Once the scene is gone the guard
    // makes it nothing too.)
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        engine::Ref<MainController> self(this);
        events->OnCancel = [self] {
            if (MainController* main = self.Get()) main->Back();
        };
    }
}

void MainController::Back() {
    ::SwipeMenu* swipe = SwipeMenu.Get();
    ::Tab* tab = TabOption.Get();
    // While a full-screen state has hidden the swipe menu through ShowSwipeMenu(false), Back does
    // nothing. It also waits out a drag, since the finger is still deciding the page.
    if (!swipe || !tab || !swipe->gameObject().ActiveInHierarchy() || swipe->IsDragging()) return;
    // A dialog whose way out is not there yet (it shows after a delay) keeps the page under it,
    // unless the dialog takes Escape itself.
    if (DialogManager* d = Dialogs(); d && d->GetNumberActiveDialog() > 0) {
        if (Popup* top = d->TopmostDialog(); top && top->Back())
            if (::Home* home = Home.Get()) home->InitInfo(); // its buttons follow what the dialog left
        return;
    }
    // Goes through the tab and not the swipe menu, so that buttons, labels and page change
    // together in the focus callback.
    if (tab->Value != HOME_TAB) tab->SetFocus(HOME_TAB);
}

// `index` is the position among the children of the pager's content, so the order of the pages in
// the scene must match the tab constants. An index out of range or a page without a GameState is
// passed over.
void MainController::OpenPage(int index) {
    // The quests and shop pages refresh themselves when they come into view.
    ::SwipeMenu* swipe = SwipeMenu.Get();
    auto* pager = swipe ? swipe->gameObject().GetComponent<engine::PageScroller>() : nullptr;
    engine::RectTransform* content = pager ? pager->Content.Get() : nullptr;
    if (!content || index < 0 || static_cast<size_t>(index) >= content->transform().Children().size()) return;
    engine::GameObject& page = content->transform().Children()[static_cast<size_t>(index)]->gameObject();
    // The home page is left out here; GoHome opens it itself.
    if (GameState* state = page.GetComponent<GameState>(); state && state != Home.Get()) state->Open();
}

// Clears whatever lies over the swipe menu before showing it: dialogs first, then the start and
// map states that are active.
void MainController::JumpToShop(float verticalPosition) {
    if (DialogManager* d = Dialogs()) d->HideAllDialog();
    // The casts give the three pointers one common type, which the braced list needs. Each entry
    // may be null.
    for (GameState* state :
         {static_cast<GameState*>(StartGame.Get()), static_cast<GameState*>(SelectStage.Get()),
          static_cast<GameState*>(StartGameEndless.Get())})
        if (state && state->gameObject().ActiveSelf()) state->Close();
    ShowSwipeMenu(true);
    // Focus is moved before the scroll position is set, so the position asked for has the last
    // word over what opening the shop page does.
    if (::Tab* tab = TabOption.Get()) tab->SetFocus(SHOP_TAB);
    // Coin packs sit at the bottom of the shop (0), gem packs at the top (1).
    if (engine::GameObject* page = ShopPanel.Get())
        if (::ShopPanel* shop = page->GetComponent<::ShopPanel>())
            if (engine::ScrollRect* scroll = shop->ScrollRect.Get())
                scroll->SetVerticalNormalizedPosition(verticalPosition);
}

void MainController::PointAtShipUpgrade() {
    engine::Ref<MainController> self(this);
    // The sequence is tied to this object through SetTarget, and the callback also holds a Ref
    // instead of `this`, so a scene that goes during the delay leaves nothing dangling.
    engine::Tweens::NewSequence()
        .AppendInterval(UPGRADE_TUTORIAL_DELAY)
        .AppendCallback([self] {
            // Everything is looked up when the delay has run out, not when the lesson was asked
            // for. If the page, the ship item or the dialogs are gone by then, the hand is not
            // shown.
            MainController* main = self.Get();
            ::UpgradePanel* upgrade = main ? main->UpgradePanel.Get() : nullptr;
            ::UpgradeItem* ship = upgrade ? upgrade->ShipItems.Get() : nullptr;
            DialogManager* dialogs = Dialogs();
            if (!ship || !dialogs) return;
            if (TutorialHand* hand = dialogs->TutorialController<TutorialHand>())
                hand->ShowTutorial(ship->ButtonUpgradeCoin.Get(), "", false);
        })
        .SetTarget(gameObject());
}

void MainController::Update() {
    // Needs a press and exactly one touch that has just begun, so a second finger put down beside
    // the first does not ask for another banner.
    if (engine::Input::GetMouseButtonDown(0) && engine::Input::GetTouchCount() == 1 &&
        engine::Input::GetTouch(0).Phase == engine::TouchPhase::Began)
        On_ShowBanner();
    const Profile& profile = Game().PlayerProfile;
    // The three labels are written each frame, so code that spends or grants something only has to
    // change the profile.
    SetEnergy(profile.Energy);
    SetCoin(profile.Coin);
    SetGem(profile.Gem);
    _time += engine::Time::deltaTime();
    // _time starts at 1, so the first Update does this work at once instead of leaving the
    // countdown unset for a second. It goes back to 0 and not down by 1: a tick reached at 1.03
    // drops the 0.03.
    if (_time >= 1.0f) {
        _time = 0.0f;
        // A save that fails now is told on this screen at once, and taken back when it works.
        if (!ScreenManager::IsLoadScreen && engine::PrefStore::Instance().HasProblems())
            GameController::ShowSaveNotice();
        GameController::WithdrawSaveNotice();
        // Energy regenerates only below the maximum. At or above it the countdown is replaced by
        // the full text.
        if (profile.Energy < DataManager::Instance().MaxEnergy())
            CheckEnergy();
        else if (engine::Text* t = TextEnergyCountDown.Get())
            t->SetText(std::string(TextData::FULL));
        // The premium period is checked on the tick only while premium is on; OnStageOpen checks
        // it in either case.
        if (Game().IsPremium) CheckPremium();
    }
}

void MainController::SetEnergy(int energy) {
    const int maxEnergy = DataManager::Instance().MaxEnergy();
    if (engine::Text* t = TextEnergy.Get()) t->SetText(fmt::format("{}/{}", energy, maxEnergy));
    // Writes the full text in the same frame that energy reaches the maximum, without waiting for
    // the next tick. Energy above it, such as 35/30, is left to the tick.
    if (energy == maxEnergy)
        if (engine::Text* t = TextEnergyCountDown.Get()) t->SetText(std::string(TextData::FULL));
    // Has to come after the plain count, which it overwrites.
    if (Game().IsPremium)
        if (engine::Text* t = TextEnergy.Get()) t->SetText(std::string(TextData::UNLIMITED));
}

void MainController::SetCoin(int coin) {
    if (engine::Text* t = TextCoins.Get()) t->SetText(FormatUtil::FormatHighScore(coin));
}

void MainController::SetGem(int gem) {
    if (engine::Text* t = TextGems.Get()) t->SetText(FormatUtil::FormatHighScore(gem));
}

// Regeneration runs for premium players too; only the countdown label is skipped for them. A
// negative remaining time is shown as 0.
void MainController::CheckEnergy() {
    const int toGo = DataManager::Instance().RegenerateEnergy();
    if (Game().IsPremium) return;
    if (engine::Text* t = TextEnergyCountDown.Get()) t->SetText(FormatUtil::FormatTime(std::max(0, toGo)));
}

void MainController::CheckPremium() {
    DataManager::Instance().UpdatePremium();
    if (::Home* home = Home.Get()) home->InitPremium();
}

void MainController::CheckDailyPremium() {
    DataManager& rules = DataManager::Instance();
    // IsDailyPremium works as a one-time request: it is cleared before the dialog opens, so a
    // later call in the same period shows nothing until it is set again.
    if (!Game().IsPremium || !rules.IsDailyPremium) return;
    rules.IsDailyPremium = false;
    // The dialog is given the days already used, not those left: with a period of 30 days and 28
    // remaining it gets 2.
    if (DialogManager* d = Dialogs())
        if (::DialogDailyPremium* gift = d->DialogDailyPremium())
            gift->Show(DataManager::PREMIUM_DAYS - rules.PremiumDayRemain);
}

// Status 1 on a quest or an achievement lights the dot, and quests at status 2 count as claimed
// towards the combo gifts. Both flags are worked out from scratch, so calling this again after a
// claim also puts the dot out.
void MainController::CheckAchievementAndQuest() {
    DataGame& game = Game();
    IsDailyQuestWarning = std::any_of(game.QuestInfos.begin(), game.QuestInfos.end(),
                                      [](const QuestInfo& q) { return q.Status == 1; });
    const int claimed = static_cast<int>(std::count_if(game.QuestInfos.begin(), game.QuestInfos.end(),
                                                       [](const QuestInfo& q) { return q.Status == 2; }));
    for (int k = 0; k < 3; ++k) {
        // For whole numbers this is the same as claimed being at least the threshold: for a
        // threshold of 3, three claimed quests give 3 > 2.
        const bool reached = claimed > DataManager::DAILY_COMBO_QUESTS[static_cast<size_t>(k)] - 1;
        // The size test comes before the lookup because the list is part of the save and may hold
        // fewer than three entries.
        if (reached && k < static_cast<int>(game.ReceiveDailyCombo.size()) &&
            !game.ReceiveDailyCombo[static_cast<size_t>(k)])
            IsDailyQuestWarning = true;
    }
    IsAchievementWarning = std::any_of(game.AchieveInfos.begin(), game.AchieveInfos.end(),
                                       [](const AchieveInfo& a) { return a.Status == 1; });
    if (engine::Image* dot = DotAchievement.Get())
        dot->gameObject().SetActive(IsDailyQuestWarning || IsAchievementWarning);
}

void MainController::On_ShowBanner() {
    engine::Log::Info("触发banner!");
    QelAdManager::Instance().ShowAD(QelAdType::Show_banner);
}

void MainController::Play() {
    if (auto* screens = GameController::ScreenManager.Get())
        screens->OpenStage(ScreenManager::GAME_SCENE::PLAY);
}

void MainController::OnStageOpen() {
    if (auto* audio = GameController::AudioController.Get()) audio->PlayLoop("Audios/ss_menu");
    DataGame& game = Game();
    if (engine::Image* dot = DotShop.Get()) dot->gameObject().SetActive(!game.IsClaimedGiftDaily);
    DataManager& rules = DataManager::Instance();
    // Taken back before the offer is shown, so coming back to this screen does not show it again.
    if (rules.IsShowPremiumOffer) {
        rules.IsShowPremiumOffer = false;
        if (DialogManager* d = Dialogs())
            if (::DialogStarterPackage* offer = d->DialogStarterPackage()) offer->Show();
    }
    // The premium period is updated first, so the daily gift is decided on the current state.
    // Saving comes last and takes in what these steps changed.
    CheckPremium();
    CheckDailyPremium();
    Preference::Instance().SaveData();
}

void MainController::ShowSwipeMenu(bool show) {
    if (::SwipeMenu* swipe = SwipeMenu.Get()) swipe->gameObject().SetActive(show);
    if (::Tab* tab = TabOption.Get()) tab->gameObject().SetActive(show);
}

// Leaving the swipe menu hidden for the map also turns Back off until the menu is shown again.
void MainController::GoHome(bool isStartGame) {
    if (!isStartGame) {
        ShowSwipeMenu(true);
        if (::Home* home = Home.Get()) home->Open();
        return;
    }
    ShowSwipeMenu(false);
    if (::SelectStage* map = SelectStage.Get()) map->Open();
}

// The match data is reset last: the quest and achievement updates and the opening of the endless
// screen all run while it still holds the finished match.
void MainController::AfterPlayEndless() {
    DataManager& rules = DataManager::Instance();
    rules.UpdateAndGet3QuestInfosAfterPlay();
    rules.UpdateAchieveAfterPlay();
    CheckAchievementAndQuest();
    if (::StartGameEndless* endless = StartGameEndless.Get()) endless->Open();
    rules.MatchData = ::MatchData();
}

// Opens at most one stage per call: the first closed one after stage 0. If stages 0 to 4 are open,
// it looks at stage 5, which needs the first mission of stage 4 done and enough stars; with
// StarRequire() at 12, 11 stars leave it closed and 12 open it.
void MainController::CheckStageAvailable() {
    DataGame& game = Game();
    std::vector<StageInfo>& stages = game.ListStages;
    size_t i = 1;
    while (i < stages.size() && stages[i].IsOpen)
        ++i;
    // Covers an empty list, a single stage and the case where all later stages are open.
    if (i >= stages.size()) return;
    const StageInfo& previous = stages[i - 1];
    // Can only stop the call when i is 1, since the loop has already found every later predecessor
    // open.
    if (!previous.IsOpen) return;
    if (previous.MissionsStatus.empty() || !previous.MissionsStatus[0].IsComplete) return;
    // Plain assignment is enough: the stage was closed, so a false result changes nothing.
    stages[i].IsOpen = DataManager::Instance().CountStars() >= stages[i].StarRequire();
}
