/*
 * Drives the start dialog of the stage at CurrentStage: opening it fills the mission rows, stars
 * and booster stock, and a press of Play either goes on to the base class or diverts to the boss
 * warning. SetModeGame is the hub for modes. It stores an accepted mode in the stage, in
 * DataManager and in modeGame, and InitMission then reads the DataManager copy to fill the rows.
 * Button listeners are attached once, by whichever of Start and Open runs first.
 */
#include "ui/StartGame.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/BoosterItem.h"
#include "ui/DialogBossWarning.h"
#include "ui/DialogManager.h"
#include "ui/DialogNoti.h"
#include "ui/MainController.h"
#include "ui/MissionItem.h"
#include "ui/NineStars.h"
#include "ui/SelectStage.h"
#include "ui/Tab.h"

SKYVANE_REGISTER_COMPONENT(StartGame);

namespace {
DataGame& Game() {
    return Preference::Instance().DataGame;
}
// Null when CurrentStage is outside ListStages, so callers check before use. The pointer refers
// into the vector and is looked up anew in each method rather than kept, since a resize would
// invalidate it.
StageInfo* CurrentStageInfo() {
    DataGame& game = Game();
    return game.CurrentStage >= 0 && static_cast<size_t>(game.CurrentStage) < game.ListStages.size()
               ? &game.ListStages[static_cast<size_t>(game.CurrentStage)]
               : nullptr;
}
} // namespace

void StartGame::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonBack", ButtonBack);
    v.Field("ButtonNormal", ButtonNormal);
    v.Field("ButtonHard", ButtonHard);
    v.Field("ButtonHell", ButtonHell);
    v.Field("ButtonPlay", ButtonPlay);
    v.Field("FocusNormal", FocusNormal);
    v.Field("FocusHard", FocusHard);
    v.Field("FocusHell", FocusHell);
    v.Field("MissionItems", MissionItems);
    v.Field("TextLevel", TextLevel);
    v.Field("ButtonBoosters", ButtonBoosters);
    v.Field("TextBooster", TextBooster);
    v.Field("NineStars", NineStars);
}

void StartGame::Start() {
    GameState::Start();
    Bind();
}

// Both Start and Open call this. Without the _bound guard each button would collect a second
// listener and act twice per click.
void StartGame::Bind() {
    if (_bound) return;
    _bound = true;
    if (engine::Button* b = ButtonBack.Get())
        b->OnClick.AddListener([this] {
            Close();
            if (::MainController* main = GameState::MainController())
                if (::SelectStage* map = main->SelectStage.Get()) map->Open();
        });
    if (engine::Button* b = ButtonNormal.Get()) b->OnClick.AddListener([this] { SetModeGame(0); });
    if (engine::Button* b = ButtonHard.Get()) b->OnClick.AddListener([this] { SetModeGame(1); });
    if (engine::Button* b = ButtonHell.Get()) b->OnClick.AddListener([this] { SetModeGame(2); });
    if (engine::Button* b = ButtonPlay.Get()) b->OnClick.AddListener([this] { Play(); });
    for (auto& ref : ButtonBoosters)
        if (BoosterItem* item = ref.Get())
            if (engine::Button* b = item->Button.Get()) {
                // The listener holds a Ref and resolves it on each click, so it does nothing once
                // the item is gone.
                engine::Ref<BoosterItem> booster(item);
                b->OnClick.AddListener([this, booster] {
                    if (BoosterItem* i = booster.Get()) i->Click([this](int id) { SetBoosterText(id); });
                });
            }
}

// Stock is looked up by the item's Id, not by its place in the list, so the buttons can be
// arranged in any order.
void StartGame::ResetBoosters(const std::vector<engine::Ref<BoosterItem>>& boosters) {
    const std::vector<int>& stock = Game().PlayerProfile.NumBoosters;
    int i = 0;
    for (auto& ref : boosters) {
        BoosterItem* item = ref.Get();
        if (!item) continue;
        engine::Transform& t = item->Button.Get() ? item->Button.Get()->transform() : item->transform();
        t.SetLocalScale(glm::vec3(0.0f));
        item->SetFocus(false);
        // Ends tweens still attached from an earlier opening, which would otherwise compete with
        // the new one over the scale.
        engine::Tweens::Kill(t.gameObject());
        // The counter advances only for items that exist, so an empty reference leaves no gap: the
        // first starts after 0.2 s, the third after 0.3 s.
        engine::Tweens::Scale(t, BoosterItem::UNFOCUS_SCALE, 0.2f)
            .SetDelay(0.2f + 0.05f * static_cast<float>(i++));
        const int id = item->Id;
        // An Id outside the stock list shows 0.
        item->SetNumber(id >= 0 && static_cast<size_t>(id) < stock.size() ? stock[static_cast<size_t>(id)]
                                                                          : 0);
    }
}

void StartGame::DescribeBooster(engine::Text* text, int id) {
    if (!text) return;
    // A fade pending from the previous description would otherwise dim the new text too early.
    // Alpha is then restored because a finished fade leaves it at 0.
    engine::Tweens::Kill(*text);
    text->SetText(std::string(TextData::At(TextData::BOOSTER_DES, id)));
    text->Color.a = 1.0f;
    engine::UiTweens::Fade(*text, 0.0f, 0.5f).SetDelay(3.0f);
}

void StartGame::Open() {
    GameState::Open();
    Bind();
    if (::MainController* main = GameState::MainController()) main->ShowSwipeMenu(false);
    InitMission();
    StageInfo* stage = CurrentStageInfo();
    // A stored mode can be refused for lack of stars. Mode 0 has no star condition, so the
    // fallback succeeds and modeGame is settled before the button lookup below.
    if (!SetModeGame(stage ? stage->CurrentMode : 0)) SetModeGame(0);
    // CurrentStage counts from zero: index 4 reads "LEVEL 5".
    if (engine::Text* t = TextLevel.Get()) t->SetText("LEVEL " + std::to_string(Game().CurrentStage + 1));
    if (::NineStars* stars = NineStars.Get()) stars->SetInfo(stage);
    if (engine::Button* b = GetButtonModeGame(modeGame)) {
        engine::Transform& t = b->transform();
        engine::Tweens::Kill(t.gameObject());
        t.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(t, 1.1f, 0.2f).SetDelay(0.1f).SetLoops(2, engine::LoopType::Yoyo);
    }
    for (size_t i = 0; i < MissionItems.size(); ++i)
        if (MissionItem* item = MissionItems[i].Get()) {
            engine::Transform& t = item->transform();
            t.SetLocalScale({0.0f, 1.0f, 1.0f});
            // Rows unfold one after another, row 0 after 0.15 s and row 2 after 0.35 s.
            engine::Tweens::ScaleX(t, 1.0f, 0.3f).SetDelay(0.15f + 0.1f * static_cast<float>(i));
        }
    if (engine::Text* t = TextBooster.Get()) t->SetText("");
    ResetBoosters(ButtonBoosters);
}

// Out-of-range modes are clamped first, so 5 is treated as 2. A refusal returns before anything is
// stored, leaving the previous mode and its focus mark in place.
bool StartGame::SetModeGame(int mode) {
    StageInfo* stage = CurrentStageInfo();
    mode = std::clamp(mode, 0, 2);
    if (mode > 0) {
        const std::array<int, 3> stars = DataManager::Instance().StarOfStage(Game().CurrentStage);
        // Looks at the stars of the mode just below: choosing mode 2 needs stars[1] to be
        // non-zero.
        if (stars[static_cast<size_t>(mode - 1)] == 0) {
            if (auto* dialogs = GameController::DialogManager.Get())
                if (::DialogNoti* noti = dialogs->DialogNoti())
                    noti->Show(MODE_LOCKED, "OPPS!", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
            return false;
        }
    }
    if (stage) stage->CurrentMode = mode;
    // Must be set before InitMission, which takes the mode from here and not from a parameter.
    DataManager::Instance().CurrentModeGame = mode;
    InitMission();
    engine::Image* marks[3] = {FocusNormal.Get(), FocusHard.Get(), FocusHell.Get()};
    for (int i = 0; i < 3; ++i)
        if (marks[i]) marks[i]->gameObject().SetActive(i == mode);
    modeGame = mode;
    return true;
}

// Any value other than 0 or 1 gives the hell button. The result may be null when that reference is
// not set.
engine::Button* StartGame::GetButtonModeGame(int mode) const {
    switch (mode) {
    case 0:
        return ButtonNormal.Get();
    case 1:
        return ButtonHard.Get();
    default:
        return ButtonHell.Get();
    }
}

void StartGame::InitMission() {
    DataManager& rules = DataManager::Instance();
    const int stage = Game().CurrentStage;
    const int reward = DataManager::GetMissionReward(stage, rules.CurrentModeGame);
    const StageInfo* info = CurrentStageInfo();
    for (size_t i = 0; i < MissionItems.size(); ++i) {
        MissionItem* item = MissionItems[i].Get();
        if (!item) continue;
        item->SetCoin(reward);
        // MissionsStatus holds the modes back to back, three missions each: row 2 in mode 1 is
        // entry 5. The arithmetic relies on there being at most three rows, as a fourth would read
        // the next mode's first mission. A missing stage or entry counts as not done.
        const size_t mission = i + 3 * static_cast<size_t>(std::clamp(rules.CurrentModeGame, 0, 2));
        item->SetDone(info && mission < info->MissionsStatus.size() &&
                      info->MissionsStatus[mission].IsComplete);
    }
}

void StartGame::SetBoosterText(int id) {
    DescribeBooster(TextBooster.Get(), id);
}

// Returns false when the boss warning takes over. If the dialog manager or the warning is
// unavailable, the match starts as usual.
bool StartGame::Play() {
    DataManager::Instance().MatchData.IsEndless = false;
    // Before the first boss (stage 5) a player who can afford the first ship upgrade is sent to it.
    if (DialogBossWarning::ShouldOpenNow())
        if (DialogManager* dialogs = GameController::DialogManager.Get())
            if (::DialogBossWarning* warning = dialogs->DialogBossWarning()) {
                Close();
                ::MainController* home = MainController();
                if (::Tab* tabs = home ? home->TabOption.Get() : nullptr) tabs->SetFocus(2);
                // Captures nothing and finds the main controller when it is called, so it depends
                // neither on this dialog nor on a pointer saved earlier. It is assigned before
                // Show so that the warning has it from the start.
                warning->GoToUpgrade = [] {
                    ::MainController* h = GameState::MainController();
                    if (!h) return;
                    if (::Tab* tabs = h->TabOption.Get()) tabs->SetFocus(MainController::UPGRADE_TAB);
                    h->PointAtShipUpgrade();
                };
                warning->Show();
                return false;
            }
    return GameState::Play();
}
