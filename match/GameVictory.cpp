/*
 * Settles and shows a won campaign match. Open updates quests and achievements, lets
 * VictoryRules::StageCleared work out the payout, and then only displays that result through the
 * static helpers, some of which the defeat screen calls as well. The match's figures, the boosters
 * and the losing streak are shared through DataManager, the stage and the player's progress
 * through Preference. CurrentStage still names the stage just won while Open shows and reports it;
 * OnNext is what moves it on, and OnBack leaves it alone.
 */
#include "match/GameVictory.h"

#include "app/GameController.h"
#include "combat/StarEffect.h"
#include "data/DataManager.h"
#include "data/EventParam.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/VictoryRules.h"
#include "services/AnalyticsController.h"
#include "ui/AchievPanel.h"
#include "ui/DialogManager.h"
#include "ui/DialogRateUs.h"
#include "ui/MainController.h"
#include "ui/MissionItem.h"
#include "ui/SelectStage.h"
#include "ui/Toast.h"

#include <algorithm>
#include <cctype>

SKYVANE_REGISTER_COMPONENT(GameVictory);

namespace {
DataGame& Game() {
    return Preference::Instance().DataGame;
}
bool IsRatingStage(int stage) {
    // Stage indices count from 0, so 19 is the stage shown as LEVEL 20.
    return stage == 19 || stage == 29 || stage == 39 || stage == 49;
}
std::string LowerMode(int mode) {
    std::string name(TextData::At(TextData::MODE_GAME, mode));
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
} // namespace

void GameVictory::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonBack", ButtonBack);
    v.Field("ButtonUpgrade", ButtonUpgrade);
    v.Field("TextGoldCollect", TextGoldCollect);
    v.Field("TextLevel", TextLevel);
    v.Field("TextMode", TextMode);
    v.Field("TextScore", TextScore);
    v.Field("MissionItems", MissionItems);
    v.Field("ImageModeGame", ImageModeGame);
    v.Field("SpritesModeGame", SpritesModeGame);
    v.Field("TextX2Coin", TextX2Coin);
    v.Field("QuestInPopups", QuestInPopups);
    v.Field("StarEffectPrefab", StarEffectPrefab);
}

void GameVictory::Start() {
    GameState::Start();
    Bind();
}

void GameVictory::Bind() {
    // Open may run before or after Start and both come here; the flag keeps a click from running
    // OnBack or OnNext twice.
    if (_bound) return;
    _bound = true;
    if (engine::Button* b = ButtonBack.Get()) b->OnClick.AddListener([this] { OnBack(); });
    // On this screen ButtonUpgrade leads to the next stage, not to the upgrade page.
    if (engine::Button* b = ButtonUpgrade.Get()) b->OnClick.AddListener([this] { OnNext(); });
}

int GameVictory::MissedPercent(int collected, int all) {
    // The division cuts the collected share down, so the missed share is rounded up: 1 of 3
    // collected gives 100 - 33 = 67, and 2 of 3 gives 100 - 66 = 34. The test on all also prevents
    // a division by zero.
    return all > 0 ? 100 - collected * 100 / all : 0;
}

void GameVictory::ShowMissions(const VictoryRules::Payout& payout,
                               const std::vector<engine::Ref<MissionItem>>& items,
                               const engine::GameObject* starEffect) {
    // Counts the stars sent so far, not the missions, so the delays have no gaps: if missions 0
    // and 2 are new and 1 was done before, the stars start at 0 s and 0.2 s.
    int fresh = 0;
    // Stops at the shorter of the two lists, so an empty item list shows nothing. Fresh is read
    // with the same index as Done and must be at least as long.
    for (size_t i = 0; i < payout.Done.size() && i < items.size(); ++i) {
        MissionItem* item = items[i].Get();
        if (!item) continue;
        item->SetCoin(payout.MissionReward);
        item->SetDone(payout.Done[i]);
        // A mission completed in an earlier match keeps its mark but gets no flying star.
        if (!payout.Fresh[i]) continue;
        if (engine::Image* star = item->ImageStar.Get())
            StarEffect::Fly(starEffect, star->gameObject().GetComponent<engine::RectTransform>(),
                            STAR_STEP * static_cast<float>(fresh));
        ++fresh;
    }
}

// The payment for a match without a cleared stage, used by the defeat screen; a win is paid
// through StageCleared instead. Returns the coins of the payout, and the badge may be null.
int GameVictory::PayCoins(engine::GameObject* x2Badge) {
    DataManager& rules = DataManager::Instance();
    const bool doubled = rules.ListBoosters[static_cast<size_t>(BoosterType::COIN)];
    const VictoryRules::Payout payout = VictoryRules::PayMatchCoins(Game(), rules.MatchData, doubled);
    if (x2Badge) x2Badge->SetActive(payout.Doubled);
    return payout.Coins;
}

void GameVictory::ShowTexts(engine::Text* level, engine::Text* mode, engine::Image* modeImage,
                            const std::vector<engine::AssetRef<engine::Sprite>>& modeSprites,
                            engine::Text* coins, engine::Text* score) {
    const int stage = Game().CurrentStage;
    // The mode indexes both the name table and the sprites, so it is held to 0..2; with fewer
    // sprites than modes the image keeps what it has.
    const int m = std::clamp(DataManager::Instance().CurrentModeGame, 0, 2);
    const MatchData& match = DataManager::Instance().MatchData;
    if (level) level->SetText("LEVEL " + std::to_string(stage + 1));
    if (mode) mode->SetText(std::string(TextData::At(TextData::MODE_GAME, m)));
    if (modeImage && static_cast<size_t>(m) < modeSprites.size())
        if (engine::Sprite* s = modeSprites[static_cast<size_t>(m)].Get()) modeImage->SetSprite(s);
    // Counts to the coins as collected, without the booster's doubling, and drops any fraction:
    // 12.9 counts up to 12.
    TweenNumber(0, static_cast<int>(match.CoinColect), coins, COUNT_TIME);
    TweenNumber(0, match.Score, score, COUNT_TIME, "", COUNT_TIME);
}

void GameVictory::LogMissedItems(const MatchData& match) {
    AnalyticsController* analytics = GameController::AnalyticsController.Get();
    if (!analytics) return;
    // MissCoinPercent is already a percentage, while the other three are worked out from counts: 5
    // of 20 power-ups collected reports 75.
    analytics->LogEvent("miss_gold", "percent", static_cast<float>(match.MissCoinPercent));
    analytics->LogEvent("miss_powerup", "percent",
                        static_cast<float>(MissedPercent(match.PowerUpColect, match.AllPowerUp)));
    analytics->LogEvent("miss_regen", "percent",
                        static_cast<float>(MissedPercent(match.RegenCollect, match.AllRegen)));
    analytics->LogEvent("miss_super", "percent",
                        static_cast<float>(MissedPercent(match.SuperCollect, match.AllSuper)));
}

void GameVictory::ShowQuests(const std::vector<engine::Ref<QuestInPopup>>& rows,
                             const std::vector<QuestInfo*>& quests) {
    for (size_t i = 0; i < rows.size(); ++i) {
        QuestInPopup* row = rows[i].Get();
        if (!row) continue;
        const QuestInfo* quest = i < quests.size() ? quests[i] : nullptr;
        // Set both ways, so a row hidden by an earlier result comes back when it has a quest
        // again. With three rows and two quests the third row is hidden.
        row->gameObject().SetActive(quest != nullptr);
        if (quest) row->SetInfo(*quest);
    }
}

void GameVictory::Open() {
    GameState::Open();
    Bind();
    ::MainController* main = GameState::MainController();
    if (main) main->ShowSwipeMenu(false);
    DataManager& rules = DataManager::Instance();
    // The quests and achievements have to take in the match before CheckAchievementAndQuest looks
    // at them.
    const std::vector<QuestInfo*> quests = rules.UpdateAndGet3QuestInfosAfterPlay();
    rules.UpdateAchieveAfterPlay();
    if (main) main->CheckAchievementAndQuest();

    MatchData& match = rules.MatchData;
    const bool doubled = rules.ListBoosters[static_cast<size_t>(BoosterType::COIN)];
    // Missions and match coins are settled in this one call, so PayCoins is not used here.
    // Everything displayed below comes from the payout or from the match's figures.
    const VictoryRules::Payout payout =
        VictoryRules::StageCleared(Game(), match, rules.CurrentModeGame, doubled);
    const int missions = payout.Missions;
    ShowMissions(payout, MissionItems, StarEffectPrefab.Get());
    ShowQuests(QuestInPopups, quests);
    if (engine::GameObject* badge = TextX2Coin.Get()) badge->SetActive(payout.Doubled);
    ShowTexts(TextLevel.Get(), TextMode.Get(), ImageModeGame.Get(), SpritesModeGame, TextGoldCollect.Get(),
              TextScore.Get());

    DataGame& game = Game();
    // The question is put only while IsRateUs is unset, and again at the next rating stage if it
    // still is.
    if (!game.IsRateUs && IsRatingStage(game.CurrentStage))
        if (auto* dialogs = GameController::DialogManager.Get())
            if (::DialogRateUs* rate = dialogs->DialogRateUs()) rate->Show();
    // A win ends the streak that the defeat screen counts towards its evolution offer.
    rules.NumLose = 0;

    if (AnalyticsController* analytics = GameController::AnalyticsController.Get()) {
        const std::vector<EventParam> params = {
            {"time", static_cast<float>(static_cast<int>(match.TimePlay))},
            {"score", static_cast<float>(match.Score)},
            {"gold", static_cast<float>(static_cast<int>(match.CoinColect))},
            {"miss_enemy_percent", static_cast<float>(MissedPercent(match.EnemyDestroy, match.TotalEnemy))},
            {"mission_complete", static_cast<float>(missions)},
            {"damaged_count", static_cast<float>(match.DamagedCount)},
        };
        analytics->LogEvent(std::string(AnalyticsController::WIN_GAME) + "_" +
                                LowerMode(rules.CurrentModeGame),
                            std::to_string(game.CurrentStage + 1), params);
    }
    // Needs no analytics check here, since the function makes its own.
    LogMissedItems(match);
}

void GameVictory::OnBack() {
    Close();
    if (::MainController* main = GameState::MainController())
        if (::SelectStage* map = main->SelectStage.Get()) map->Open();
}

void GameVictory::OnNext() {
    DataGame& game = Game();
    // The index is clamped for the lookup alone; an empty stage list gives index 0, which the next
    // statement does not use but replaces with a requirement of 0 stars.
    const int stage =
        std::clamp(game.CurrentStage, 0, std::max(0, static_cast<int>(game.ListStages.size()) - 1));
    const int require =
        game.ListStages.empty() ? 0 : game.ListStages[static_cast<size_t>(stage)].StarRequire();
    // With too few stars the screen stays open and the stage does not change; only the toast
    // appears.
    if (DataManager::Instance().CountStars() < require) {
        if (auto* dialogs = GameController::DialogManager.Get())
            if (::Toast* toast = dialogs->Toast())
                toast->Show(TextData::Format(TextData::STAR_REQUIRE, require));
        return;
    }
    Close();
    // Stops at the last index: with a MaxStage of 10, stage 5 goes on to 6, while stage 9 stays 9.
    game.CurrentStage = std::min(game.MaxStage - 1, game.CurrentStage + 1);
    if (::MainController* main = GameState::MainController())
        if (::SelectStage* map = main->SelectStage.Get()) map->Open();
}
