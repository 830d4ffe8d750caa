/*
 * Shows the current endless mission from the saved DataGame and turns the dialog's buttons into
 * actions. Open first folds the result of a finished endless match into the save, then SetInfo
 * redraws the labels and the bar from it. Claim changes the same save and calls SetInfo again, so
 * what is displayed is worked out anew each time. MatchData.IsEndless links the dialog to the
 * match: Play raises it, and Open consumes it together with the kill count.
 */
#include "ui/StartGameEndless.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/BoosterItem.h"
#include "ui/DialogManager.h"
#include "ui/MainController.h"
#include "ui/SelectStage.h"
#include "ui/StartGame.h"

#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(StartGameEndless);

namespace {
DataGame& Game() {
    return Preference::Instance().DataGame;
}
} // namespace

void StartGameEndless::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonBoosters", ButtonBoosters);
    v.Field("ButtonBack", ButtonBack);
    v.Field("ButtonPlay", ButtonPlay);
    v.Field("ButtonClaim", ButtonClaim);
    v.Field("ButtonClaimD", ButtonClaimD);
    v.Field("TextBooster", TextBooster);
    v.Field("TextLevel", TextLevel);
    v.Field("TextBest", TextBest);
    v.Field("TextMissionDes", TextMissionDes);
    v.Field("TextReward", TextReward);
    v.Field("TextProgress", TextProgress);
    v.Field("ImageAvatar", ImageAvatar);
    v.Field("ImageProgress", ImageProgress);
    v.Field("ImageProgressBackground", ImageProgressBackground);
    v.Field("AvatarSprites", AvatarSprites);
}

void StartGameEndless::Start() {
    GameState::Start();
    Bind();
}

// Reached from both Start and Open, whichever comes first. The flag keeps the listeners from being
// added twice, which would make one press act twice.
void StartGameEndless::Bind() {
    if (_bound) return;
    _bound = true;
    if (engine::Button* b = ButtonBack.Get())
        b->OnClick.AddListener([this] {
            Close();
            if (::MainController* main = GameState::MainController())
                if (::SelectStage* map = main->SelectStage.Get()) map->Open();
        });
    if (engine::Button* b = ButtonPlay.Get()) b->OnClick.AddListener([this] { Play(); });
    if (engine::Button* b = ButtonClaim.Get()) b->OnClick.AddListener([this] { Claim(); });
    for (auto& ref : ButtonBoosters)
        if (BoosterItem* item = ref.Get())
            if (engine::Button* b = item->Button.Get()) {
                // The listener keeps a Ref and resolves it at each click, so an item that no
                // longer resolves is skipped.
                engine::Ref<BoosterItem> booster(item);
                b->OnClick.AddListener([this, booster] {
                    if (BoosterItem* i = booster.Get()) i->Click([this](int id) { SetBoosterText(id); });
                });
            }
}

// Pays for the finished mission and moves on to the next. Surplus kills are not carried over: with
// a goal of 50 and 63 kills, the next mission still starts at 0.
void StartGameEndless::Claim() {
    DataGame& game = Game();
    const int goal = DataManager::GetMissionEndless(game.MissionLevel);
    if (game.EnermyKillInLevel < goal) return; // the button only shows once the goal is met
    if (auto* dialogs = GameController::DialogManager.Get())
        if (engine::Button* b = ButtonClaim.Get())
            dialogs->StartCoinEffect(glm::vec2(b->transform().Position()));
    // The reward is looked up by MissionLevel, so it has to be added before the level goes up;
    // afterwards it would be the next mission's amount.
    game.PlayerProfile.Coin += DataManager::GetRewardEndless(game.MissionLevel);
    game.MissionLevel += 1;
    game.EnermyKillInLevel = 0;
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/quest");
    SetInfo();
}

void StartGameEndless::Open() {
    GameState::Open();
    Bind();
    if (::MainController* main = GameState::MainController()) main->ShowSwipeMenu(false);
    DataGame& game = Game();
    MatchData& match = DataManager::Instance().MatchData;
    // Kills add up over matches while the best keeps the single highest result: starting from
    // nothing, matches of 30 and 45 kills give a progress of 75 and a best of 45.
    if (match.IsEndless) {
        game.EnermyKillInLevel += match.EnemyDestroy;
        game.BestKillEnemy = std::max(game.BestKillEnemy, match.EnemyDestroy);
        // Counted once: a second opening after the same match adds nothing.
        match.IsEndless = false;
        match.EnemyDestroy = 0;
    }
    // Drawn after the merge above, so the new kills already count for the bar and the claim
    // button.
    SetInfo();
    StartGame::ResetBoosters(ButtonBoosters);
    if (engine::Text* t = TextBooster.Get()) t->SetText("");
    const int ship = DataManager::Instance().CurrentShip;
    // A ship index outside AvatarSprites, or an empty entry, leaves the picture as it was.
    if (engine::Image* avatar = ImageAvatar.Get())
        if (ship >= 0 && static_cast<size_t>(ship) < AvatarSprites.size())
            if (engine::Sprite* s = AvatarSprites[static_cast<size_t>(ship)].Get()) avatar->SetSprite(s);
}

void StartGameEndless::SetInfo() {
    DataGame& game = Game();
    const int level = game.MissionLevel;
    const int goal = DataManager::GetMissionEndless(level);
    const int reward = DataManager::GetRewardEndless(level);
    // The mission level is stored from 0 and shown from 1.
    if (engine::Text* t = TextLevel.Get()) t->SetText(TextData::Format(TextData::MISSION_LEVEL, level + 1));
    if (engine::Text* t = TextMissionDes.Get())
        t->SetText(TextData::Format(TextData::At(TextData::QUEST_DES, 1), goal));
    if (engine::Text* t = TextBest.Get())
        t->SetText(TextData::Format(TextData::BEST_SCORE, game.BestKillEnemy));
    if (engine::Text* t = TextProgress.Get()) t->SetText(fmt::format("{}/{}", game.EnermyKillInLevel, goal));
    if (engine::Text* t = TextReward.Get()) t->SetText(FormatUtil::FormatMoneyDetail(reward));
    // The filled share, capped because kills can pass the goal: 30 of 40 gives 0.75, 50 of 40
    // gives 1. A goal of zero or less counts as reached, which also avoids dividing by it.
    const float p =
        goal > 0 ? std::min(static_cast<float>(game.EnermyKillInLevel) / static_cast<float>(goal), 1.0f)
                 : 1.0f;
    engine::RectTransform* bar = ImageProgress.Get();
    engine::RectTransform* back = ImageProgressBackground.Get();
    // The bar is sized as a share of its background's width, so 0.75 of a 400 wide background
    // eases to 300; the height is kept.
    if (bar && back) engine::UiTweens::Size(*bar, {p * back->GetRect().Width, bar->SizeDelta().y}, 0.3f);
    // The two objects take opposite conditions, so one replaces the other when the goal is
    // reached.
    if (engine::Button* b = ButtonClaim.Get()) b->gameObject().SetActive(p >= 1.0f);
    if (engine::GameObject* g = ButtonClaimD.Get()) g->SetActive(p < 1.0f);
}

void StartGameEndless::SetBoosterText(int id) {
    StartGame::DescribeBooster(TextBooster.Get(), id);
}

bool StartGameEndless::Play() {
    // Set before the base call, so the match it launches is already marked as endless.
    DataManager::Instance().MatchData.IsEndless = true;
    return GameState::Play();
}
