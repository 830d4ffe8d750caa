/*
 * Runs the screen after a lost campaign match: Open brings quests and achievements up to date,
 * shows and pays the match's results, then decides on the upgrade lesson and the evolution offer,
 * and last reports the match. Texts, coins and quest rows go through GameVictory's static helpers,
 * so both result screens read the same MatchData held by DataManager. The losing streak lives
 * there too: it grows here, and the victory screen sets it back to 0. The Upgrade button acts on
 * _isTut as the latest Open left it.
 */
#include "match/GameDefeat.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/EventParam.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GameVictory.h"
#include "match/TutorialController.h"
#include "services/AnalyticsController.h"
#include "ui/AchievPanel.h"
#include "ui/DialogInstantEvolution.h"
#include "ui/DialogManager.h"
#include "ui/MainController.h"
#include "ui/SelectStage.h"
#include "ui/StartGame.h"
#include "ui/Tab.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

#include <algorithm>
#include <cctype>

SKYVANE_REGISTER_COMPONENT(GameDefeat);

namespace {
DataGame& Game() {
    return Preference::Instance().DataGame;
}
} // namespace

void GameDefeat::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonBack", ButtonBack);
    v.Field("ButtonUpgrade", ButtonUpgrade);
    v.Field("ButtonRestart", ButtonRestart);
    v.Field("TextGoldCollect", TextGoldCollect);
    v.Field("TextLevel", TextLevel);
    v.Field("TextMode", TextMode);
    v.Field("TextScore", TextScore);
    v.Field("ImageModeGame", ImageModeGame);
    v.Field("SpritesModeGame", SpritesModeGame);
    v.Field("TextX2Coin", TextX2Coin);
    v.Field("QuestInPopups", QuestInPopups);
}

void GameDefeat::Start() {
    GameState::Start();
    Bind();
}

void GameDefeat::Bind() {
    // Start and Open both call this; without the flag each button would get its listener twice and
    // one click would run it twice.
    if (_bound) return;
    _bound = true;
    if (engine::Button* b = ButtonBack.Get())
        b->OnClick.AddListener([this] {
            Close();
            if (::MainController* main = GameState::MainController())
                if (::SelectStage* map = main->SelectStage.Get()) map->Open();
        });
    if (engine::Button* b = ButtonRestart.Get())
        b->OnClick.AddListener([this] {
            Close();
            if (::MainController* main = GameState::MainController())
                if (::StartGame* start = main->StartGame.Get()) start->Open();
        });
    if (engine::Button* b = ButtonUpgrade.Get())
        b->OnClick.AddListener([this] {
            Close();
            ::MainController* main = GameState::MainController();
            if (!main) return;
            // Open hid the swipe menu, so it is brought back before the upgrade tab gets the
            // focus.
            main->ShowSwipeMenu(true);
            if (::Tab* tab = main->TabOption.Get()) tab->SetFocus(MainController::UPGRADE_TAB);
            // The first-upgrade lesson goes on: once the page has slid in, point at the ship's
            // coin upgrade.
            if (!_isTut) return;
            main->PointAtShipUpgrade();
        });
}

void GameDefeat::Open() {
    GameState::Open();
    Bind();
    ::MainController* main = GameState::MainController();
    if (main) main->ShowSwipeMenu(false);
    DataManager& rules = DataManager::Instance();
    // Quest and achievement progress is updated before CheckAchievementAndQuest, so that call
    // works on what this match added. The quest pointers are only borrowed for the rows filled
    // below.
    const std::vector<QuestInfo*> quests = rules.UpdateAndGet3QuestInfosAfterPlay();
    rules.UpdateAchieveAfterPlay();
    if (main) main->CheckAchievementAndQuest();
    // Cleared at each opening, or an earlier lesson would still make the Upgrade button point at
    // the ship.
    _isTut = false;

    // The screen counts up the coins collected; the coin booster doubles them as they are paid.
    GameVictory::ShowTexts(TextLevel.Get(), TextMode.Get(), ImageModeGame.Get(), SpritesModeGame,
                           TextGoldCollect.Get(), TextScore.Get());
    // Paid before the price check below, so the coins of this very match can already cover the
    // first upgrade.
    GameVictory::PayCoins(TextX2Coin.Get());
    GameVictory::ShowQuests(QuestInPopups, quests);

    DataGame& game = Game();
    Profile& profile = game.PlayerProfile;
    Part* ship = profile.GetShipInfo(profile.DefaultShip);
    // Coins equal to the price are enough: at a price of 500, 500 coins start the lesson and 499
    // do not.
    if (game.TutorialInfo.FirstUpgrade && ship &&
        profile.Coin >= rules.GetUpgradePriceShip(profile.DefaultShip, ship->Level)) {
        if (auto* analytics = GameController::AnalyticsController.Get())
            analytics->LogEvent("first_upgrade", "stage", std::to_string(game.CurrentStage + 1));
        _isTut = true;
        if (auto* dialogs = GameController::DialogManager.Get())
            if (::TutorialController* tutorial = dialogs->TutorialController())
                tutorial->ShowTutorial(ButtonUpgrade.Get(), std::string(TextData::UPGRADE_TUT), true);
    }

    rules.NumLose += 1;
    // NumLose has just been raised, so with a limit of 4 the fifth loss in a row is the first to
    // pass. Stage index 24, shown as LEVEL 25, is the first stage to pass.
    if (rules.NumLose > EVOLUTION_OFFER_LOSSES && !rules.IsShowOfferEvolution &&
        game.CurrentStage > EVOLUTION_OFFER_STAGE && ship && ship->Rank <= 1) {
        // Set before the dialog is looked up, so the offer is not tried again while the flag stays
        // set.
        rules.IsShowOfferEvolution = true;
        ::UpgradePanel* upgrade = main ? main->UpgradePanel.Get() : nullptr;
        if (auto* dialogs = GameController::DialogManager.Get())
            if (::DialogInstantEvolution* offer = dialogs->DialogInstantEvolution())
                offer->Show(ship, upgrade ? upgrade->ShipItems.Get() : nullptr);
    }

    if (AnalyticsController* analytics = GameController::AnalyticsController.Get()) {
        const MatchData& match = rules.MatchData;
        // The lower-cased mode name ends the event's name, which gives each mode an event of its
        // own; the clamp keeps the index within the three modes.
        std::string mode(TextData::At(TextData::MODE_GAME, std::clamp(rules.CurrentModeGame, 0, 2)));
        std::transform(mode.begin(), mode.end(), mode.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const std::vector<EventParam> params = {
            {"time", static_cast<float>(static_cast<int>(match.TimePlay))},
            {"score", static_cast<float>(match.Score)},
            {"gold", static_cast<float>(static_cast<int>(match.CoinColect))},
            {"damaged_count", static_cast<float>(match.DamagedCount)},
            {"miss_enemy_percent",
             static_cast<float>(GameVictory::MissedPercent(match.EnemyDestroy, match.TotalEnemy))},
        };
        analytics->LogEvent(std::string(AnalyticsController::LOSE_GAME) + "_" + mode,
                            std::to_string(game.CurrentStage + 1), params);
        GameVictory::LogMissedItems(match);
    }
}
