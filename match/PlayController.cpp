/*
 * Runs one match of the play scene from its opening to the way home. OnStageOpen equips the
 * player, places the level, starts the match and hands out boosters; Update then keeps the match
 * statistics while GameStatus is PLAYING. Victory and GameOver start coroutines that move the
 * status on through timed steps and end in a dialog or the home scene. GameStatus and the time
 * scale are shared by the end sequences, the hints and Resume, so a change to one must be matched
 * in the others. Talks and hints also run as coroutines and share one speech bubble.
 */
#include "match/PlayController.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "combat/CameraController.h"
#include "combat/Character.h"
#include "combat/HPBar.h"
#include "combat/ItemObject.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "combat/PrefabController.h"
#include "combat/RocketBullet.h"
#include "combat/Shield.h"
#include "combat/TuNDPool.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "match/LevelController.h"
#include "match/UIHPBar.h"
#include "match/UIPlay.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "ui/DialogManager.h"
#include "ui/Popup.h"

// The speech bubble comes with later work. Until its header exists the talk is logged.
#if __has_include("ui/DialogPlayerSaid.h")
#include "ui/DialogPlayerSaid.h"
#define SKYVANE_HAS_DIALOG_PLAYER_SAID 1
#endif
#include "match/DialogGameOver.h"
#include "match/DialogSecondChance.h"
#include "match/DialogVictory.h"
#include "ui/GameState.h"
#include "ui/MainController.h"

#include <algorithm>
#include <cctype>

SKYVANE_REGISTER_COMPONENT(PlayController);

namespace {

// The three victory waits follow one another at normal speed, so the results come 1.5 + 1 + 1.5 =
// 4 seconds after the sequence starts.
constexpr float VICTORY_WAIT_STOP = 1.5f;
constexpr float VICTORY_WAIT_MUSIC = 1.0f;
constexpr float VICTORY_WAIT_DIALOG = 1.5f;
// The banner comes 1 second into a defeat and the results 2 seconds after it, 3 in all.
constexpr float DEFEAT_WAIT_BANNER = 1.0f;
constexpr float DEFEAT_WAIT_RESULT = 2.0f;
constexpr float SECOND_CHANCE_WAIT = 1.5f;
constexpr float TALK_DELAY = 1.0f;
constexpr float TALK_SHOWN = 5.0f;
constexpr float TALK_END_DELAY = 0.1f;
constexpr float HINT_DELAY = 0.5f;
constexpr float HINT_SHOWN = 5.0f;
constexpr float FIGHTER_ENTRY_TIME = 0.5f;
constexpr int REVIVE_BOOSTER = 3;
constexpr int TUTORIAL_BOOSTER = 3;
constexpr int BOOSTER_POWER_UPS = 3;

DataGame& Game() {
    return Preference::Instance().DataGame;
}

AnalyticsController* Analytics() {
    return GameController::AnalyticsController.Get();
}

AudioController* Audio() {
    return GameController::AudioController.Get();
}

MainFighter* FighterOf(::Player* player) {
    return player ? player->MainFighter.Get() : nullptr;
}

// CurrentStage counts from 0, as the index into StagePrefabs does; events carry it from 1, so
// index 0 is logged as "1".
std::string StageNumber() {
    return std::to_string(Game().CurrentStage + 1);
}

bool Visible(const IngameObject* o) {
    return o && o->IsInsideCamera();
}

#ifdef SKYVANE_HAS_DIALOG_PLAYER_SAID
DialogPlayerSaid* SpeechDialog() {
    DialogManager* dialogs = GameController::DialogManager.Get();
    return dialogs ? dialogs->DialogPlayerSaid() : nullptr;
}
bool Shown(DialogPlayerSaid* dialog) {
    return dialog && dialog->gameObject().ActiveSelf();
}
#endif

} // namespace

PlayController* PlayController::Instance() {
    // The cast also gives null when the current match is a context of another class, so callers
    // must test the result.
    return dynamic_cast<PlayController*>(MatchContext::Current());
}

engine::GameObject* PlayController::PlacedLevel() const {
    return _placedLevel.Get();
}

void PlayController::Visit(engine::FieldVisitor& v) {
    v.Field("Player", Player);
    v.Field("Background", Background);
    v.Field("Stage0", Stage0);
    v.Field("StagePrefabs", StagePrefabs);
    v.Field("EndlessPrefabs", EndlessPrefabs);
    v.Field("GoLevel", GoLevel);
    v.Field("UIPlay", UIPlay);
    v.Field("CameraController", CameraController);
    v.Field("Warnings", Warnings);
}

void PlayController::Start() {
    StageController::Start();
    // Links already set are kept; the search only fills empty ones.
    if (!Player) Player = engine::FindObjectOfType<::Player>(true);
    if (!CameraController) CameraController = engine::FindObjectOfType<::CameraController>(true);
    // The play scene opened on its own (skyvane --scene Play): no scene change will announce
    // it, so the match opens now.
    engine::Scene* scene = gameObject().GetScene();
    if (!GameController::ScreenManager && scene && scene->Name() == "Play") OnStageOpen();
}

void PlayController::OnStageOpen() {
    if (_opened) return; // one match per scene
    // Set before any work, so a second call cannot equip the ship again or place a second level.
    _opened = true;
    StageController::OnStageOpen();
    _music.Open(DataManager::Instance().MatchData, MUSIC, Audio());

    DataManager& rules = DataManager::Instance();
    if (::Player* player = Player.Get()) {
        player->ChangeShip(rules.CurrentShip);
        player->ChangeTinyShip(rules.CurrentTinyShip);
        player->ChangePowercore(rules.CurrentPowerCore);
        if (MainFighter* fighter = FighterOf(player)) {
            // The entry tween ends half a second later, when the fighter may be gone. The callback
            // therefore holds a Ref and asks it again instead of keeping the raw pointer.
            engine::Ref<MainFighter> flown(fighter);
            // The fighter glides to the origin of its parent and keeps its own z, so its depth
            // does not change.
            glm::vec3 rest(0.0f, 0.0f, fighter->transform().LocalPosition().z);
            engine::Tweens::LocalMove(fighter->transform(), rest, FIGHTER_ENTRY_TIME).OnComplete([flown] {
                MainFighter* f = flown.Get();
                PlayerMoving* moving = f ? f->PlayerMoving.Get() : nullptr;
                if (!moving && f) moving = f->GetComponent<PlayerMoving>();
                if (moving) moving->IsMove = false;
            });
        }
    } else {
        engine::Log::Error("the play scene has no Player group");
    }

    // The level has to be placed before StartGame, which asks the LevelController found there for
    // the enemy total.
    PlaceLevel();
    StartGame();
    InitBooster();

    const bool tutorial = IsTutorial();
    // The answer is kept because the first-open flag is cleared as soon as the match is decided,
    // while _Victory and FinishTutorial still need to know.
    _tutorialMatch = tutorial;
    if (!tutorial)
        if (::UIPlay* hud = UIPlay.Get()) hud->Open();
    if (tutorial) {
        // The fighter's booster and the gauge's number are set separately; both take the same
        // constant so that they agree. SecondChance does the same.
        if (MainFighter* fighter = FighterOf(Player.Get())) fighter->SetCurrentBooster(TUTORIAL_BOOSTER);
        SetBoostNum(TUTORIAL_BOOSTER);
        PlayerTalk(TextData::GUIDE1, false, true);
    }
}

void PlayController::PlaceLevel() {
    MatchData& match = DataManager::Instance().MatchData;
    engine::AssetRef<engine::GameObject>* prefab = nullptr;
    std::string what;
    // Endless is tested first, so it decides the level even when the tutorial test would hold too.
    if (match.IsEndless) {
        prefab = &EndlessPrefabs;
        what = "endless spawner";
    } else if (IsTutorial()) {
        prefab = &Stage0;
        what = "tutorial stage";
    } else {
        int stage = Game().CurrentStage;
        what = "stage " + std::to_string(stage);
        // With 10 prefabs, stages 0 to 9 are found. Stage 10 or a negative one leaves the prefab
        // null, which ends in the error below and a match without a spawner.
        if (stage >= 0 && stage < static_cast<int>(StagePrefabs.size())) prefab = &StagePrefabs[stage];
    }
    engine::GameObject* level = nullptr;
    if (prefab && prefab->Get()) level = engine::Instantiate(prefab->Get(), GoLevel.Get());
    if (!level) {
        engine::Log::Error("no template for the {}: the match runs without a spawner", what);
        return;
    }
    _placedLevel = level;
    // The link stays null in an endless match, so code that reads it acts on campaign spawners
    // alone.
    LevelController = match.IsEndless ? nullptr : level->GetComponentInChildren<::LevelController>(true);
}

void PlayController::Reset() {
    // An entry may be empty because its enemy was destroyed earlier; such entries are passed over,
    // and the list is cleared afterwards.
    for (auto& enemy : ListEnemy)
        if (Character* c = enemy.Get()) engine::Destroy(c->GetGameObject());
    ListEnemy.clear();
    LastWave = false;
    DataManager& rules = DataManager::Instance();
    rules.MatchData.Reset();
    NumSecondChance = rules.SecondChange();
    IsFirstFatalDamaged = true;
}

void PlayController::StartGame() {
    // Reset comes before TotalEnemy is written below, so the count goes into the fresh match data.
    Reset();
    GameStatus = Game_Status::PLAYING;
    MatchData& match = DataManager::Instance().MatchData;
    if (match.IsEndless) {
        LogEvent(AnalyticsController::STAR_GAME_ENDLESS);
        return;
    }
    if (::LevelController* level = LevelController.Get()) match.TotalEnemy = level->TotalEnemy();
    if (IsTutorial()) {
        LogEvent("start_stage_tutorial");
        return;
    }
    // An out-of-range mode takes the nearest name: with three names, 5 reads entry 2 and -1 reads
    // entry 0. The table must hold at least one name, since clamp needs an upper bound that is not
    // below the lower one.
    int mode = std::clamp(match.ModeGame, 0, static_cast<int>(TextData::MODE_GAME.size()) - 1);
    std::string modeName(TextData::MODE_GAME[mode]);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(modeName.begin(), modeName.end(), modeName.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    LogEvent(std::string(AnalyticsController::STAR_GAME_NORMAL) + "_" + modeName, "stage", StageNumber());
}

void PlayController::InitBooster() {
    const auto& boosters = DataManager::Instance().ListBoosters;
    // The magnet is set either way, so one left active in the scene is switched off when its
    // booster was not taken.
    if (::Player* player = Player.Get())
        if (engine::GameObject* magnet = player->MagnetPower.Get())
            magnet->SetActive(boosters[static_cast<int>(BoosterType::MAGNET)]);
    if (boosters[static_cast<int>(BoosterType::POWER_UP)]) {
        ::PrefabController* prefabs = ::PrefabController::Instance();
        if (!prefabs) engine::Log::Warning("power-up booster taken, but the scene has no item registry");
        // The registry pointer is part of the loop condition, so without it the loop does not run
        // at all.
        for (int i = 0; prefabs && i < BOOSTER_POWER_UPS; ++i) {
            glm::vec3 at(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.5f, 2.0f), 0.0f);
            // CreatePowerUp may give null; only real items enter ListItem.
            if (ItemObject* item = prefabs->CreatePowerUp(at, false)) ListItem.emplace_back(item);
        }
    }
    // One event is logged however many boosters were taken, and none when there were none.
    if (std::any_of(boosters.begin(), boosters.end(), [](bool taken) { return taken; }))
        LogEvent("use_booster", "stage", StageNumber());
}

// The lesson check runs first and tests the status itself. Everything after the return counts only
// while PLAYING, so pauses, offers and end sequences add nothing to the times. The times use the
// scaled delta: ten real seconds in slow motion (0.1) add one second to TimePlay.
void PlayController::Update() {
    TeachSlowMotion();
    if (GameStatus != Game_Status::PLAYING) return;
    MatchData& match = DataManager::Instance().MatchData;
    const float dt = engine::Time::deltaTime();
    match.TimePlay += dt;
    if (MainFighter* fighter = FighterOf(Player.Get())) {
        // The booster serves as an index into BoosterTime, so it is held between 0 and
        // BOOSTER_STATES - 1; a higher level counts in the last slot.
        const int booster = std::clamp(fighter->GetCurrentBooster(), 0, MatchData::BOOSTER_STATES - 1);
        match.BoosterTime[static_cast<size_t>(booster)] += dt;
    }
    // Worked out afresh from ListEnemy in each playing frame. A boss already marked IsDead no
    // longer counts, even while its object is still in the list.
    match.BossOnField = std::any_of(ListEnemy.begin(), ListEnemy.end(), [](const engine::Ref<Character>& e) {
        const Character* c = e.Get();
        return c && !c->IsDead && c->CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS;
    });
    if (match.BossOnField) match.BossTime += dt;
    // The music gets unscaled time, which runs on at full rate in slow motion, where dt shrinks to
    // a tenth.
    if (_music.BossThemeOn())
        _music.Update(true, match.BossOnField, engine::Time::unscaledDeltaTime(), Audio());
}

void PlayController::OnBossWarning() {
    _music.BossWarning(Audio());
}

void PlayController::TeachSlowMotion() {
    // Slow motion while playing means the finger was lifted (a pause stops time altogether).
    if (_slowTaught || !IsTutorial() || GameStatus != Game_Status::PLAYING) return;
    // The lesson is marked as taught only once it can be shown. While another talk holds the
    // bubble this returns early, and the next frame tries again.
    if (engine::Time::timeScale() >= 1.0f || IsPlayerTalking()) return;
    _slowTaught = true;
    // At once: a scaled wait would stand ten times as long in the slow motion it explains.
    StartCoroutine(_PlayerTalk(std::string(TextData::GUIDE_SLOW), false, false, 0.0f));
}

// Stops the coroutines of the campaign spawner for the end sequences; an endless match returns at
// once.
void PlayController::StopLevelRoutines() {
    if (DataManager::Instance().MatchData.IsEndless) return;
    if (::LevelController* level = LevelController.Get()) level->StopAllCoroutines();
}

// --- End of the match ----------------------------------------------------------------------------

void PlayController::Victory() {
    StartCoroutine(_Victory());
}

engine::Routine PlayController::_Victory() {
    // Must come before the test of _tutorialMatch further down, as it also sets that flag when the
    // tutorial is still on.
    EndTutorialForGood();
    StopLevelRoutines();
    if (MainFighter* fighter = FighterOf(Player.Get())) fighter->IsShoot = false;
    GameStatus = Game_Status::WAIT;
    // The waits below run on scaled time: left at slow motion (0.1), the first 1.5 seconds would
    // take 15.
    engine::Time::SetTimeScale(1.0f);
    if (::UIPlay* hud = UIPlay.Get())
        if (auto* button = hud->ButtonActivePowercore.Get()) button->gameObject().SetActive(false);
    co_await engine::WaitForSeconds{VICTORY_WAIT_STOP};

    if (AudioController* audio = Audio()) audio->StopBackgroundMusic(_music.Loop());
    co_await engine::WaitForSeconds{VICTORY_WAIT_MUSIC};

    GameStatus = Game_Status::GAMEOVER;
    // The fighter is looked up again after the waits rather than kept across them, as it may have
    // gone in between.
    if (MainFighter* fighter = FighterOf(Player.Get())) fighter->OnWin();
    DataManager::Instance().MatchData.IsWin = true;
    if (AudioController* audio = Audio()) audio->PlayOneShot("Audios/Effect/victory");
    co_await engine::WaitForSeconds{VICTORY_WAIT_DIALOG};

    // The first-start tutorial has no results: a cleared tutorial stage ends the tutorial, as its
    // last talk would (otherwise it would pay stage 1's missions and start again next time).
    if (_tutorialMatch) { // its flag went when the match was decided, above
        FinishTutorial();
        co_return;
    }
    // The coin sum is finished before either way out, so the dialog and the home scene both come
    // after the final figure.
    ReCaculCoin();
    if (DialogManager* dialogs = GameController::DialogManager.Get())
        if (::DialogVictory* dialog = dialogs->DialogVictory()) {
            dialog->Show();
            co_return;
        }
    LeaveToMain(false);
}

void PlayController::GameOver() {
    DataGame& game = Game();
    // The flag is tested before EndTutorialForGood clears it. This way out comes before the
    // second-chance test, so the tutorial makes no such offer.
    if (game.IsFirstTimeOpen) {
        // The tutorial cannot be lost: the pilot's last words end it.
        GameStatus = Game_Status::GAMEOVER;
        EndTutorialForGood();
        PlayerTalk(TextData::GUIDE3, true, true);
        return;
    }
    AdsController* ads = GameController::AdsController.Get();
    // The offer needs the FirstUpgrade flag to be clear, a chance left and an ad that is ready.
    // Without an ads controller the defeat sequence starts directly.
    if (!game.TutorialInfo.FirstUpgrade && NumSecondChance > 0 && ads && ads->IsReady()) {
        StartCoroutine(_SecondChance());
        return;
    }
    StartCoroutine(_GameOver());
}

engine::Routine PlayController::_SecondChance() {
    GameStatus = Game_Status::WAIT;
    // Real time is used because the time scale is not touched before this wait, and the ship may
    // have fallen in slow motion.
    co_await engine::WaitForSecondsRealtime{SECOND_CHANCE_WAIT};
    if (DialogManager* dialogs = GameController::DialogManager.Get())
        if (::DialogSecondChance* dialog = dialogs->DialogSecondChance()) {
            dialog->Show();
            // SecondChance undoes the stopped time and the PAUSE status through Resume; the defeat
            // sequence sets the time scale itself.
            engine::Time::SetTimeScale(0.0f);
            GameStatus = Game_Status::PAUSE;
            co_return;
        }
    // Nobody can take the offer without its dialog: the match is lost.
    co_await _GameOver();
}

engine::Routine PlayController::_GameOver() {
    // Has to come before the waits: at scale 0 a scaled wait would never end, and at 0.1 the 3
    // seconds would take 30.
    engine::Time::SetTimeScale(1.0f);
    StopLevelRoutines();
    GameStatus = Game_Status::WAIT;
    if (AudioController* audio = Audio()) audio->StopBackgroundMusic(_music.Loop());
    co_await engine::WaitForSeconds{DEFEAT_WAIT_BANNER};

    if (::UIPlay* hud = UIPlay.Get()) hud->ShowDefeat();
    GameStatus = Game_Status::GAMEOVER;
    if (AudioController* audio = Audio()) audio->PlayOneShot("Audios/Effect/defeat");
    co_await engine::WaitForSeconds{DEFEAT_WAIT_RESULT};

    ReCaculCoin();
    // Only an endless defeat has its dialog in this scene; a campaign defeat goes home, where
    // LeaveToMain's callback opens the panel.
    if (DataManager::Instance().MatchData.IsEndless) {
        if (DialogManager* dialogs = GameController::DialogManager.Get())
            if (::DialogGameOver* dialog = dialogs->DialogGameOver()) {
                dialog->Show();
                co_return;
            }
    }
    LeaveToMain(true);
}

void PlayController::LeaveToMain(bool defeat) {
    // The callback built below captures just the defeat flag and not this, since the play scene
    // may be gone when it runs. It looks up the home controller and the match data afresh.
    ScreenManager* screens = GameController::ScreenManager.Get();
    if (!screens) {
        engine::Log::Warning("the match is over, but there is no scene flow to return to \"Main\"");
        return;
    }
    // Without its dialog a won match goes to the victory screen directly; a lost one to the
    // defeat screen (an endless match without its dialog to the endless start).
    ScreenManager::CallBack then = [defeat] {
        ::MainController* home = GameState::MainController();
        if (!home) return;
        if (DataManager::Instance().MatchData.IsEndless)
            home->AfterPlayEndless();
        else if (GameState* panel = defeat ? home->GameDefeat.Get() : home->GameVictory.Get())
            panel->Open();
    };
    // The match statistics stay in DataManager::MatchData for the home scene's result screens.
    screens->OpenStage(ScreenManager::GAME_SCENE::MAIN, std::move(then));
}

void PlayController::SecondChance() {
    // The count is lowered without a test; GameOver has checked that a chance is left before it
    // makes the offer.
    NumSecondChance -= 1;
    ::Player* player = Player.Get();
    if (player) player->gameObject().SetActive(true);
    if (MainFighter* fighter = FighterOf(player)) {
        fighter->CurrentHearth = fighter->MaxHearth;
        fighter->IsDead = false;
        fighter->IsShoot = true;
        fighter->SetCurrentBooster(REVIVE_BOOSTER);
        if (HPBar* bar = fighter->HpBar.Get()) bar->gameObject().SetActive(false);
    }
    // The gauge does not follow from the fighter's health set above, so it is filled separately.
    SetHPPercent(100.0f);
    SetBoostNum(REVIVE_BOOSTER);
    // With a HUD this only starts the countdown and returns at once, so the shield and the
    // clearing of enemies are triggered before play goes on.
    Resume(true);
    if (player) {
        if (::Shield* shield = player->Shield.Get()) shield->ActiveShield();
        player->ActiveClearEnemy();
    }
    LogEvent(AnalyticsController::USE_SECOND_CHANGE, "stage", StageNumber());
}

void PlayController::Resume(bool isCountDown) {
    if (isCountDown) {
        // The status and time scale stay as they were during the countdown; the second call, with
        // false, changes them.
        if (::UIPlay* hud = UIPlay.Get()) {
            hud->ShowCountDown(); // ends with Resume(false)
            return;
        }
        // No countdown to wait for.
    }
    // Play comes back at a tenth of the speed, the state that stands for a lifted finger, and not
    // at full speed.
    engine::Time::SetTimeScale(SLOW_MOTION);
    GameStatus = Game_Status::PLAYING;
}

void PlayController::ReCaculCoin() {
    DataManager& rules = DataManager::Instance();
    MatchData& match = rules.MatchData;
    // Stage index 4 in mode 1 gives level 14.
    int level = match.IsEndless ? rules.MaxShipLevel() : Game().CurrentStage + 10 * rules.CurrentModeGame;
    // Taken before the bonuses, which would make the collected sum larger: 150 of 200 coins gives
    // 25 percent missed. The fraction is cut off, and a match with no coins gives 0 instead of a
    // division by zero.
    match.MissCoinPercent =
        match.AllCoin > 0.0f ? static_cast<int>((match.AllCoin - match.CoinColect) / match.AllCoin * 100.0f)
                             : 0;
    // Each level adds 5 percent, and the card bonus is then taken on the raised sum: 100 coins at
    // level 14 become 170, and a 10 percent card makes them 187. The result overwrites CoinColect,
    // so this must run once per match.
    match.CoinColect += match.CoinColect * static_cast<float>(level) * 0.05f;
    match.CoinColect += match.CoinColect * rules.GetTotalBuffCard(CardType::GOLD_POWER) / 100.0f;
}

// --- Talks and hints -----------------------------------------------------------------------------

void PlayController::PlayerTalk(std::string_view text, bool isEnd, bool isBlur) {
    // The text is copied into a string because the coroutine outlives this call, and the caller's
    // view may not.
    StartCoroutine(_PlayerTalk(std::string(text), isEnd, isBlur, TALK_DELAY));
}

void PlayController::EndTutorialForGood() {
    if (IsTutorial()) _tutorialMatch = true;
    if (!_tutorialMatch || _tutorialOver) return;
    _tutorialOver = true;
    LogEvent("finish_stage_tutorial");
    Game().IsFirstTimeOpen = false;
    SavePlayData();
}

void PlayController::FinishTutorial() {
    // A talk can end by touch or by running out, and a cleared stage ends the tutorial too;
    // _tutorialLeft lets only the first of them open home.
    if (!_tutorialMatch || _tutorialLeft) return;
    EndTutorialForGood();
    _tutorialLeft = true;
    OpenMain();
}

void PlayController::OpenMain() {
    if (ScreenManager* screens = GameController::ScreenManager.Get())
        screens->OpenStage(ScreenManager::GAME_SCENE::MAIN);
}

engine::Routine PlayController::_PlayerTalk(std::string text, bool isEnd, bool isBlur, float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
#ifdef SKYVANE_HAS_DIALOG_PLAYER_SAID
    if (DialogPlayerSaid* dialog = SpeechDialog()) {
        // The callback can run after the controller or the dialog has gone, so it holds Refs and
        // checks each before use.
        engine::Ref<PlayController> self(this);
        engine::Ref<DialogPlayerSaid> shown(dialog);
        dialog->LetTouchesThrough(true); // the match goes on under a talk: the finger steers
        dialog->Show(
            [self, shown, isEnd] {
                if (DialogPlayerSaid* d = shown.Get()) d->Hide();
                if (PlayController* pc = self.Get(); pc && isEnd) pc->FinishTutorial();
            },
            text, false, isEnd, isBlur);
        // Read after Show, so it marks this very talk. A different count later means that another
        // talk has taken the bubble.
        const int mine = dialog->ShowCount();
        // Shown is tested first, which keeps the count from being read through an empty reference.
        auto over = [shown, mine] { return !Shown(shown.Get()) || shown->ShowCount() != mine; };
        co_await engine::WaitForSeconds{TALK_SHOWN};
        // A long line types for longer than that: it stays until it has been read whole.
        while (!over() && !shown->ReadEnough())
            co_await engine::NextFrame{};
        // Leaving here keeps this coroutine from hiding a newer talk that uses the same bubble.
        if (over()) co_return; // closed by the player already, or another talk took the bubble
        shown->Hide();
        // A talk that ran out starts the ending here; one closed by touch reaches FinishTutorial
        // through the callback above.
        if (isEnd) co_await _FinishTutorialLater();
        co_return;
    }
#endif
    // No speech dialog in this build: the pilot's words go to the log and the talk runs its time.
    (void)isBlur;
    engine::Log::Info("pilot: {}", text);
    co_await engine::WaitForSeconds{TALK_SHOWN};
    if (isEnd) co_await _FinishTutorialLater();
}

engine::Routine PlayController::_FinishTutorialLater() {
    if (!_tutorialMatch || _tutorialLeft) co_return;
    EndTutorialForGood();
    co_await engine::WaitForSeconds{TALK_END_DELAY};
    // FinishTutorial tests _tutorialLeft again, since another way home may have been taken during
    // the short wait.
    FinishTutorial();
}

void PlayController::PlayTutorial(std::string_view text) {
    StartCoroutine(_PlayTutorial(std::string(text)));
}

engine::Routine PlayController::_PlayTutorial(std::string text) {
    co_await engine::WaitForSecondsRealtime{HINT_DELAY};
    // Its one-time flag is already cleared: a hint that comes while the match is paused, in a
    // second-chance offer or under another talk waits for play to go on. Only the end of the
    // match drops it (a hint must not pause an end sequence).
    while (GameStatus != Game_Status::PLAYING || IsPlayerTalking()) {
        // WAIT does not drop the hint: the loop stays until play goes on or the status becomes
        // GAMEOVER.
        if (GameStatus == Game_Status::GAMEOVER) co_return;
        co_await engine::NextFrame{};
    }
#ifdef SKYVANE_HAS_DIALOG_PLAYER_SAID
    if (DialogPlayerSaid* dialog = SpeechDialog()) {
        // From here time stands still, so the waits below must use real time or frames; a scaled
        // wait would never end.
        engine::Time::SetTimeScale(0.0f);
        GameStatus = Game_Status::PAUSE;
        engine::Ref<PlayController> self(this);
        engine::Ref<DialogPlayerSaid> shown(dialog);
        // Serves both the player's touch and the time-out, so either way the bubble, the time
        // scale and the status are restored together.
        auto close = [self, shown] {
            if (DialogPlayerSaid* d = shown.Get()) d->Hide();
            engine::Time::SetTimeScale(SLOW_MOTION);
            if (PlayController* pc = self.Get()) pc->GameStatus = Game_Status::PLAYING;
        };
        dialog->LetTouchesThrough(false); // a hint stops the game until it goes
        dialog->Show(close, text, false, false, false);
        co_await engine::WaitForSecondsRealtime{HINT_SHOWN};
        while (Shown(shown.Get()) && !shown->ReadEnough())
            co_await engine::NextFrame{};
        // Called only while the hint still shows. After a touch has closed it, a second call would
        // force PLAYING over whatever status has come since.
        if (Shown(shown.Get())) close();
        co_return;
    }
#endif
    engine::Log::Warning("hint not shown (no speech dialog in this build): {}", text);
}

// --- Items and targets ---------------------------------------------------------------------------

IngameObject* PlayController::RefineToPart(Character* enemy) {
    IngameObject* best = enemy;
    bool partChosen = false;
    for (auto& ref : enemy->MainParts) {
        MainPart* part = ref.Get();
        if (!part || part->CurrentHearth <= 0.0f || !Visible(part)) continue;
        // The first part that qualifies replaces the body even if it has more health; after that
        // the lower health wins. A body at 50 with parts at 80 and 60 gives the part at 60.
        if (!partChosen || part->CurrentHearth < best->CurrentHearth) {
            best = part;
            partChosen = true;
        }
    }
    return best;
}

// The last check on a choice already made: a target that fails gives null, and no second choice is
// looked for. A target without a collider passes; only a disabled collider rules it out.
IngameObject* PlayController::Qualified(IngameObject* target) {
    if (!target || target->CurrentHearth <= 0.0f || !Visible(target)) return nullptr;
    engine::Collider2D* collider = target->Collider2D.Get();
    if (collider && !collider->IsEnabled()) return nullptr;
    return target;
}

IngameObject* PlayController::FindEnemy(bool strong) {
    Character* candidate = nullptr;
    for (auto& ref : ListEnemy) {
        Character* e = ref.Get();
        if (!e) continue;
        if (!candidate) {
            candidate = e;
            continue;
        }
        // A candidate out of view gives way to the next live enemy, whatever its health. A visible
        // one gives way here only to a visible one with less health: A out of view, B at 40 and C
        // at 20, both in view, ends with C.
        bool candidateVisible = Visible(candidate);
        if (!candidateVisible || (Visible(e) && e->CurrentHearth < candidate->CurrentHearth)) {
            candidate = e;
            continue;
        }
        // The drone's hunt: anything bigger than a small enemy is worth more.
        if (strong && candidate->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL &&
            e->CharacterInfo.CharacterType != CharacterType::ENEMY_SMALL)
            candidate = e;
    }
    if (!candidate) return nullptr;
    return Qualified(RefineToPart(candidate));
}

IngameObject* PlayController::FindWeakEnemy(bool isRandom) {
    if (!isRandom) return FindEnemy(false);
    // Empty references are left out first, so the random index lands on a live entry. The code
    // counts on Range leaving out its upper end: three enemies give 0 to 2.
    std::vector<Character*> live;
    for (auto& ref : ListEnemy)
        if (Character* e = ref.Get()) live.push_back(e);
    if (live.empty()) return nullptr;
    Character* pick = live[engine::Random::Range(0, static_cast<int>(live.size()))];
    return Qualified(RefineToPart(pick));
}

IngameObject* PlayController::FindStrongEnemy() {
    return FindEnemy(true);
}

// --- Saving and events ---------------------------------------------------------------------------

void PlayController::SavePlayData() {
    Preference::Instance().SaveData();
}

void PlayController::OnApplicationPause(bool pause) {
    // Stands before the test of pause, so the data is saved on leaving and on coming back.
    SavePlayData();
    // Leaving the window pauses the match as the pause button does: coming back finds the
    // pause dialog, not a match running on under the player's hand.
    if (pause && IsPlaying() && !IsTutorial())
        if (::UIPlay* hud = UIPlay.Get()) hud->ShowPause();
}

void PlayController::OnApplicationQuit() {
    SavePlayData();
}

void PlayController::LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    // Without an analytics controller events are dropped silently; with an empty param the value
    // is ignored.
    AnalyticsController* analytics = Analytics();
    if (!analytics) return;
    if (param.empty())
        analytics->LogEvent(name);
    else
        analytics->LogEvent(name, param, value);
}

bool PlayController::IsPlayerTalking() const {
    DialogManager* dialogs = GameController::DialogManager.Get();
    // Asks for the dialog as a plain Popup, so this compiles even when the speech dialog's own
    // header is absent.
    Popup* said = dialogs ? dialogs->DialogPlayerSaid<Popup>() : nullptr;
    return said && said->gameObject().ActiveInHierarchy();
}

namespace {
// Gives null when either the HUD or its gauge is missing, so the setters below do nothing then.
UIHPBar* Gauge(UIPlay* hud) {
    return hud ? hud->UIHPBar.Get() : nullptr;
}
} // namespace

void PlayController::SetHPPercent(float percent) {
    if (UIHPBar* gauge = Gauge(UIPlay.Get())) gauge->SetHPPercent(percent);
}

void PlayController::SetBoostNum(int num) {
    if (UIHPBar* gauge = Gauge(UIPlay.Get())) gauge->SetBoostNum(num);
}

void PlayController::SetAura(float time) {
    if (UIHPBar* gauge = Gauge(UIPlay.Get())) gauge->SetAura(time);
}

void PlayController::SetSkillCooldownTime(float fraction) {
    if (::UIPlay* hud = UIPlay.Get()) hud->SetSkillCooldownTime(fraction);
}

void PlayController::SetBuffType(int id) {
    if (::UIPlay* hud = UIPlay.Get()) hud->SetBuffType(id);
}

void PlayController::UpdateAvatar(int id) {
    if (::UIPlay* hud = UIPlay.Get()) hud->UpdateAvatar(id);
}

void PlayController::ShowRocketWarning(int index, float posX) {
    if (!IsPlaying() || index < 0 || index >= static_cast<int>(Warnings.size())) return;
    engine::GameObject* warning = Warnings[index].Get();
    if (!warning) return;
    warning->SetActive(true);
    glm::vec3 p = warning->transform().Position();
    // Only x follows the rocket; the mark keeps the height and depth it has in the scene.
    warning->transform().SetPosition(glm::vec3(posX, p.y, p.z));
}

// Unlike showing, hiding does not ask whether the match is playing, so a mark put up just before
// the end can still be removed.
void PlayController::HideRocketWarning(int index) {
    if (index < 0 || index >= static_cast<int>(Warnings.size())) return;
    if (engine::GameObject* warning = Warnings[index].Get()) warning->SetActive(false);
}

glm::vec3 PlayController::RocketStartPos(const PlayController* play) {
    float w = 7.2f, h = 12.8f;
    if (play)
        if (const ::CameraController* cam = play->CameraController.Get())
            if (cam->Width > 0 && cam->Height > 0) {
                w = cam->Width;
                h = cam->Height;
            }
    // At the default 7.2 x 12.8 this gives x from -3.1 to 3.1 and y 7.4. The camera's position is
    // not added, so the view is taken as centred on the origin.
    return glm::vec3(engine::Random::Range(-w / 2 + 0.5f, w / 2 - 0.5f), h / 2 + 1.0f, 0.0f);
}

void PlayController::LaunchBombRocket(const engine::GameObject* prefab, engine::Transform* parent,
                                      glm::vec3 pos, int level) {
    if (!IsPlaying() || !prefab) return;
    if (AudioController* audio = GameController::AudioController.Get())
        audio->PlayOneShot("Audios/Effect/rocket");
    // The launch sound has already been asked for at this point, even if the pool gives no rocket.
    engine::GameObject* rocket = TuNDPool::Spawn(prefab, parent);
    if (!rocket) return;
    // Spawn is given no position, so the rocket is placed here before it receives its level.
    rocket->transform().SetPosition(pos);
    if (auto* bullet = rocket->GetComponent<RocketBullet>()) bullet->SetInfo(level);
}
