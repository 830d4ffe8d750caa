#include "match/MatchRunner.h"

#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/MatchData.h"
#include "data/Preference.h"
#include "engine/AllocationCount.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/PlayController.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

std::string MatchRunner::Validate(int stage, int mode) {
    if (stage < MIN_STAGE || stage > MAX_STAGE)
        return "--play-stage " + std::to_string(stage) + ": the campaign has stages 1 to 50";
    if (mode < 0 || mode > MAX_MODE)
        return "--mode " + std::to_string(mode) + ": modes are 0 (normal), 1 (hard) and 2 (hell)";
    return {};
}

std::string MatchRunner::ToJson(const MatchData& m, bool finished) {
    nlohmann::ordered_json j;
    j["IsUndamaged"] = m.IsUndamaged;
    j["CoinColect"] = m.CoinColect;
    j["MissCoinPercent"] = m.MissCoinPercent;
    j["AllCoin"] = m.AllCoin;
    j["Score"] = m.Score;
    j["Stage"] = m.Stage;
    j["ModeGame"] = m.ModeGame;
    j["IsEndless"] = m.IsEndless;
    j["TimePlay"] = m.TimePlay;
    j["EnemyDestroy"] = m.EnemyDestroy;
    j["TotalEnemy"] = m.TotalEnemy;
    j["BossDestroy"] = m.BossDestroy;
    j["NumUseSuperBooster"] = m.NumUseSuperBooster;
    j["NumBooster"] = m.NumBooster;
    j["IsWin"] = m.IsWin;
    j["PowerUpColect"] = m.PowerUpColect;
    j["AllPowerUp"] = m.AllPowerUp;
    j["RegenCollect"] = m.RegenCollect;
    j["AllRegen"] = m.AllRegen;
    j["SuperCollect"] = m.SuperCollect;
    j["AllSuper"] = m.AllSuper;
    j["DamagedCount"] = m.DamagedCount;
    j["BoosterTime"] = m.BoosterTime;
    j["SceneryChanges"] = m.SceneryChanges;
    j["BossTime"] = m.BossTime;
    j["BossShots"] = m.BossShots;
    j["BossHits"] = m.BossHits;
    // Whether the match came to its end (false: the run was stopped first, e.g. by --frames).
    j["Finished"] = finished;
    return j.dump();
}

MatchRunner::MatchRunner(Options options) : _options(options) {}

void MatchRunner::Boot(engine::World&) {
    // The save is read now so the loading screen goes on to the home screen (not the first-start
    // tutorial); that scene change is where the runner steps in.
    DataGame& game = Preference::Instance().DataGame;
    _savedFirstTime = game.IsFirstTimeOpen;
    _savedStage = game.CurrentStage;
    _touchedSave = true;
    game.IsFirstTimeOpen = false;
    if (!_options.Endless) game.CurrentStage = _options.Stage - 1;
    if (_options.Endless)
        engine::Log::Info("match runner: an endless match{}",
                          _options.Autopilot ? " with the autopilot" : "");
    else
        engine::Log::Info("match runner: stage {} in mode {}{}", _options.Stage, _options.Mode,
                          _options.Autopilot ? " with the autopilot" : "");
}

void MatchRunner::Launch(engine::World&) {
    ScreenManager* screens = GameController::ScreenManager.Get();
    if (!screens) return;
    DataManager& rules = DataManager::Instance();
    DataGame& game = Preference::Instance().DataGame;
    if (!_options.Endless) game.CurrentStage = _options.Stage - 1;
    rules.CurrentModeGame = _options.Endless ? 0 : _options.Mode;
    // The boosters the save holds are taken in (not charged: a bot run leaves the save as it was).
    MatchData& match = rules.MatchData;
    match.NumBooster = 0;
    const auto& owned = game.PlayerProfile.NumBoosters;
    for (size_t i = 0; i < rules.ListBoosters.size(); ++i) {
        rules.ListBoosters[i] = i < owned.size() && owned[i] > 0;
        if (rules.ListBoosters[i]) match.NumBooster = 1;
    }
    OverrideFlownParts(game.PlayerProfile);
    match.Stage = game.CurrentStage;
    match.ModeGame = rules.CurrentModeGame;
    match.IsEndless = _options.Endless;
    _launched = true;
    screens->OpenStage(ScreenManager::GAME_SCENE::PLAY);
}

void MatchRunner::BeginFrame(engine::World& world) {
    // Off-screen, nobody watches the match: no frame is drawn (a screenshot draws its own).
    if (_options.Headless)
        if (auto* render = world.GetSystem<engine::RenderSystem>()) render->DrawEnabled = false;
    if (!_launched) {
        // The loading screen has asked for the home screen: open the match instead (this
        // overtakes that change before the home screen opens).
        ScreenManager* screens = GameController::ScreenManager.Get();
        if (screens && screens->GameScene == ScreenManager::GAME_SCENE::MAIN) Launch(world);
        return;
    }
    if (_finished) return;
    PlayController* play = PlayController::Instance();
    if (play && !_sawMatch) {
        _matchStart = std::chrono::steady_clock::now();
        _allocations.AtStart = engine::AllocationCount();
    }
    if (play) {
        _sawMatch = true;
        CountAllocations();
    }
    // Over: the match said so, or its scene has gone (the end sequences leave for the home
    // screen while the result dialogs are not there).
    if (play && play->GameStatus == PlayController::Game_Status::GAMEOVER) _over = true;
    if (_sawMatch && !play) _over = true;
    if (!_over && DataManager::Instance().MatchData.TimePlay > MAX_MATCH_TIME) {
        // A stage that cannot end (an enemy circling out of reach) must not hang a bot run.
        engine::Log::Error("match runner: no end after {} s of play; stopping", MAX_MATCH_TIME);
        Report();
        RestoreSave();
        if (engine::Application* app = engine::Application::Current()) app->RequestQuit(1);
        _finished = true;
        return;
    }
    if (!_over) return;
    _settle += world.GetTime().UnscaledDeltaTime;
    if (_settle >= SETTLE_TIME || !play) {
        _finished = true;
        Report();
        RestoreSave();
        if (engine::Application* app = engine::Application::Current()) app->RequestQuit(0);
    }
}

void MatchRunner::EndFrame(engine::World& world) {
    if (_launched) return;
    // The loading screen asked for the home screen in this frame's end: open the match before
    // the home screen is built at the start of the next (it would be built only to go at once).
    ScreenManager* screens = GameController::ScreenManager.Get();
    if (!screens || screens->GameScene != ScreenManager::GAME_SCENE::MAIN) return;
    world.CancelSceneLoad();
    Launch(world);
}

void MatchRunner::OverrideFlownParts(Profile& profile) {
    if (_options.PartLevel < 0 && _options.PartRank < 0) return;
    for (std::vector<Part>* parts : {&profile.ShipParts, &profile.TinyParts, &profile.PowerCoreParts})
        for (Part& part : *parts) {
            _savedParts.push_back({&part, part.Level, part.Rank});
            if (_options.PartLevel >= 0) part.Level = _options.PartLevel;
            if (_options.PartRank >= 0) part.Rank = _options.PartRank;
        }
    if (_options.PartLevel >= 0) engine::Log::Info("match runner: parts at level {}", _options.PartLevel);
    if (_options.PartRank >= 0) engine::Log::Info("match runner: parts at rank {}", _options.PartRank);
}

void MatchRunner::RestoreSave() {
    // Back to the save's own levels and ranks, newest change first.
    for (auto it = _savedParts.rbegin(); it != _savedParts.rend(); ++it) {
        it->Record->Level = it->Level;
        it->Record->Rank = it->Rank;
    }
    _savedParts.clear();
    if (!_touchedSave) return;
    DataGame& game = Preference::Instance().DataGame;
    game.IsFirstTimeOpen = _savedFirstTime;
    game.CurrentStage = _savedStage;
    _touchedSave = false;
}

void MatchRunner::CountAllocations() {
    AllocationTally& a = _allocations;
    ++a.Frames;
    if (a.Frames == WARM_UP_FRAMES) a.AfterWarmUp = engine::AllocationCount();
}

void MatchRunner::ReportAllocations() {
    const AllocationTally& a = _allocations;
    const long long now = engine::AllocationCount();
    if (now < 0 || a.AtStart < 0) return; // not counted in this program
    if (a.Frames <= WARM_UP_FRAMES) {
        engine::Log::Debug("match runner: {} heap allocations in {} frames of play", now - a.AtStart,
                           a.Frames);
        return;
    }
    const long long late = a.Frames - WARM_UP_FRAMES;
    engine::Log::Debug("match runner: {} heap allocations in {} frames of play; after the first {} frames {} "
                       "({:.2f} a frame)",
                       now - a.AtStart, a.Frames, WARM_UP_FRAMES, now - a.AfterWarmUp,
                       static_cast<double>(now - a.AfterWarmUp) / static_cast<double>(late));
}

void MatchRunner::Report() {
    if (_reported) return;
    _reported = true;
    if (_sawMatch) {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - _matchStart).count();
        float played = DataManager::Instance().MatchData.TimePlay;
        engine::Log::Info("match runner: {:.1f} s of play in {:.2f} s ({:.0f} times real time)", played, wall,
                          wall > 0 ? played / wall : 0.0);
        ReportAllocations();
    }
    if (!_options.PrintResult) return;
    std::string line = ToJson(DataManager::Instance().MatchData, _finished);
    std::fflush(stderr);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (_options.OnReport) _options.OnReport(line);
}

MatchRunner::~MatchRunner() {
    // A run stopped before the match ended (--frames, a closed window) still says how far it got.
    if (_launched) Report();
    RestoreSave();
}
