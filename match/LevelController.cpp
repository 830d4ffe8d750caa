/*
 * Runs one campaign stage from its list of waves. Start places the background and starts one timed
 * routine per wave at once; each waits for its own moment, lets a boss be announced on a clear
 * field, and then hands over to a second routine that spawns the enemies or the meteorite shower.
 * Spawned enemies are entered in PlayController's ListEnemy, and _spawning counts the waves still
 * releasing theirs. The last wave's routine needs both to decide whether the stage is already won.
 * In modes above 0 a further routine fires bomb rockets in an endless loop.
 */
#include "match/LevelController.h"

#include "app/LoadController.h"
#include "combat/Enemy.h"
#include "combat/FollowThePath.h"
#include "combat/LightningStatic.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/MeteoriteGroup.h"
#include "match/MeteoriteGroup2.h"
#include "match/ParallaxBackground.h"
#include "match/PlayController.h"
#include "match/TotalEnemy.h"
#include "match/UIPlay.h"
#include "match/WaveLine.h"
#include "services/QelAdManager.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(LevelController);

namespace {

::PlayController* Match() {
    // Looked up afresh at each use, since routines sleep between uses; the callers handle a null
    // result.
    return ::PlayController::Instance();
}

// The static lightning gun (an enemy beam) is drawn for one side only: such an enemy is turned
// round instead of flying a mirrored path.
bool HasStaticLightning(const engine::GameObject& enemy) {
    return enemy.GetComponentInChildren<LightningStatic>(true) != nullptr;
}

// Tells the two kinds of wave apart: a shower needs no path and no enemy count, so the callers
// test for it before they look at either.
bool IsMeteoriteShower(const engine::GameObject& prefab) {
    return prefab.GetComponent<MeteoriteGroup>() || prefab.GetComponent<MeteoriteGroup2>();
}

// Entries of enemies that are gone no longer hold the field.
bool FieldClear(::PlayController& play) {
    // This prunes the match's own list, so asking the question also tidies it for other readers.
    auto& list = play.ListEnemy;
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<Character>& e) { return !e; }),
               list.end());
    return list.empty();
}

} // namespace

// Returns the number after the first "e" of a stage's name, or -1 when there is none.
// "Stage7(Clone)" leaves "7(Clon" between the first two "e"s, and cutting at the bracket leaves
// "7". Spaces around the digits are allowed; a sign or any other character gives -1.
int LevelController::ParseLevelNumber(std::string_view name) {
    // Split at every "e": "Stage7(Clone)" -> "Stag", "7(Clon", "".
    size_t first = name.find('e');
    if (first == std::string_view::npos) return -1;
    std::string_view rest = name.substr(first + 1);
    std::string_view piece = rest.substr(0, rest.find('e'));
    piece = piece.substr(0, piece.find('('));
    while (!piece.empty() && piece.front() == ' ')
        piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ')
        piece.remove_suffix(1);
    if (piece.empty()) return -1;
    int value = 0;
    for (char ch : piece) {
        // The size is tested before the multiplication, so value reaches at most 100000 * 10 + 9
        // and cannot overflow an int.
        if (ch < '0' || ch > '9' || value > 100000) return -1;
        value = value * 10 + (ch - '0');
    }
    return value;
}

int LevelController::ModeGame() const {
    return std::clamp(DataManager::Instance().CurrentModeGame, 0, 2);
}

std::string LevelController::WaveName(int waveIndex) const {
    return "stage " + gameObject().Name + " wave " + std::to_string(waveIndex);
}

// Decides whether a wave can be flown and logs the reason if not. The spawning code dereferences
// the template and the path without further tests, so it must not go on after false. `where` only
// names the wave in the log.
bool LevelController::CheckWave(const EnemyWaves& wave, const std::string& where) {
    const engine::GameObject* prefab = wave.EnemyPrefab.Get();
    if (!prefab) {
        engine::Log::Error("{}: unknown enemy template '{}'; the wave is skipped", where,
                           wave.EnemyPrefab.Path);
        return false;
    }
    if (IsMeteoriteShower(*prefab)) {
        // For a shower this field holds the number of rows, cut to a whole number: the default of
        // 0.28 becomes 0 and is refused, 3.0 gives three rows.
        if (static_cast<int>(wave.TimeBettween2Enemy) < 1) {
            engine::Log::Error("{}: a meteorite shower of no rows; the wave is skipped", where);
            return false;
        }
        return true;
    }
    if (!prefab->GetComponent<Enemy>()) {
        engine::Log::Error("{}: template '{}' is no enemy; the wave is skipped", where,
                           wave.EnemyPrefab.Path);
        return false;
    }
    if (wave.NumberOfEnemy <= 0) {
        engine::Log::Error("{}: an empty wave; the wave is skipped", where);
        return false;
    }
    const engine::GameObject* path = wave.TempWave.Get();
    const WaveLine* line = path ? path->GetComponent<WaveLine>() : nullptr;
    if (!line) {
        engine::Log::Error("{}: the wave has no path; the wave is skipped", where);
        return false;
    }
    // An enemy needs a start and an end to fly between, so one point is not a path.
    if (line->Points().size() < 2) {
        engine::Log::Error("{}: the wave's path has fewer than two points; the wave is skipped", where);
        return false;
    }
    return true;
}

int LevelController::TotalEnemy() const {
    // Skipped waves spawn nothing, so they count for nothing.
    std::vector<EnemyWaves> flown;
    // Repeats CheckWave's tests for enemy waves without logging, so asking for the total does not
    // fill the log. A change to those tests in one place belongs in the other too.
    for (size_t i = 0; i < enemyWaves.size(); ++i) {
        const EnemyWaves& wave = enemyWaves[i];
        const engine::GameObject* prefab = wave.EnemyPrefab.Get();
        if (!prefab) continue;
        if (!IsMeteoriteShower(*prefab)) {
            const engine::GameObject* path = wave.TempWave.Get();
            const WaveLine* line = path ? path->GetComponent<WaveLine>() : nullptr;
            if (!prefab->GetComponent<Enemy>() || wave.NumberOfEnemy <= 0 || !line ||
                line->Points().size() < 2)
                continue;
        }
        flown.push_back(wave);
    }
    return waves::TotalEnemy(flown, ModeGame());
}

void LevelController::Start() {
    BaseController::Start();

    const std::string& name = gameObject().Name;
    int number = ParseLevelNumber(name);
    size_t e = name.find('e');
    // Only for the log line. Without a second "e" the find returns npos, the length becomes huge,
    // and substr cuts it to the rest of the name.
    std::string piece =
        e == std::string::npos ? std::string() : name.substr(e + 1, name.find('e', e + 1) - e - 1);
    LoadController::levelNum = number;
    engine::Log::Info("当前打开关卡={},{}", number, piece);
    QelAdManager::Instance().ShowPage(QelAdType::Use_other, 0, "Level_start_" + std::to_string(number));

    _timeStart = 0;
    PlaceBackground();

    // The waits add up to a start time for each wave, and all routines begin waiting now: waits of
    // 2, 5 and 4 s give starts at 2, 7 and 11 s. A wave that is held up therefore does not delay
    // the next one.
    for (size_t i = 0; i < enemyWaves.size(); ++i) {
        _timeStart += enemyWaves[i].TimeWait;
        StartCoroutine(CreateEnemyWave(_timeStart, static_cast<int>(i), i + 1 == enemyWaves.size()));
    }
    if (ModeGame() > 0) StartCoroutine(CreateBombRocket());
}

void LevelController::PlaceBackground() {
    const engine::GameObject* prefab = BackgroundPrefab.Get();
    if (!prefab) return;
    ::PlayController* play = Match();
    // Without a match or its Background object the parent is null, and the scenery is still
    // created.
    engine::Transform* parent = play && play->Background ? &play->Background->transform() : nullptr;
    engine::GameObject* background = engine::Instantiate(prefab, parent);
    if (!background) return;
    if (auto* parallax = background->GetComponentInChildren<ParallaxBackground>(true))
        if (UIPlay* hud = UIPlay::Instance()) hud->SetBorderColor(parallax->BorderColor);
}

engine::Routine LevelController::CreateEnemyWave(float delay, int waveIndex, bool lastWave) {
    // A copy, so the routine holds no reference into enemyWaves while it sleeps.
    const EnemyWaves wave = enemyWaves[waveIndex];
    const engine::GameObject* path = wave.TempWave.Get();
    const WaveLine* line = path ? path->GetComponent<WaveLine>() : nullptr;
    const bool boss = line && line->IsBoss;

    // A wave due at 0 starts at once, and a boss wave then gets no clear field and no warning.
    if (delay > 0) {
        // A boss wave wakes earlier by the lead time, to leave room for the waits that come before
        // its enemies. It can still start late, because the field has to be empty first.
        co_await engine::WaitForSeconds{delay - (boss ? BOSS_LEAD_TIME : 0.0f)};
        if (boss) {
            // The boss flies in on a clear field, announced.
            while (true) {
                ::PlayController* play = Match();
                // Without a match there is no field to wait for, so the loop ends instead of
                // polling forever.
                if (!play || FieldClear(*play)) break;
                co_await engine::WaitForSeconds{BOSS_CHECK_INTERVAL};
            }
            co_await engine::WaitForSeconds{BOSS_CLEAR_WAIT};
            if (UIPlay* hud = UIPlay::Instance()) hud->ShowBossIncoming();
            if (::PlayController* play = Match()) play->OnBossWarning();
            co_await engine::WaitForSeconds{BOSS_WARNING_TIME};
        }
    }

    // Started as a routine of its own and not awaited, so the delay below runs while the enemies
    // are still flying in.
    StartCoroutine(CreateEnemyWave(waveIndex));
    co_await engine::WaitForSeconds{LAST_WAVE_DELAY};

    // The last wave counts as released only once every wave has flown in all its enemies: with
    // enemies still to come, clearing the field is no victory (the rest would never spawn).
    if (lastWave)
        while (_spawning > 0)
            co_await engine::NextFrame{};
    ::PlayController* play = Match();
    if (!play) co_return;
    // Set for each wave, so the flag is false after an earlier wave and true once the last one has
    // been released.
    play->LastWave = lastWave;
    // A last wave whose enemies are all gone already (killed while it was still spawning, or
    // none: skipped, or a meteorite shower) ends the stage once the field is clear, as the last
    // kill would have.
    if (lastWave && play->IsPlaying() && FieldClear(*play)) play->Victory();
}

engine::Routine LevelController::CreateEnemyWave(int waveIndex) {
    const EnemyWaves wave = enemyWaves[waveIndex];
    const std::string where = WaveName(waveIndex);
    // Checked here although SpawnEnemies checks too, because the template is dereferenced below
    // before that routine is reached.
    if (!CheckWave(wave, where)) co_return;

    const int mode = ModeGame();
    // Count and level are both adjusted for the mode here; SpawnEnemies takes them as final and
    // applies no mode itself.
    const int count = waves::ModeCount(wave.NumberOfEnemy, mode);
    const int level = waves::ModeLevel(Level, mode);
    const engine::GameObject* prefab = wave.EnemyPrefab.Get();

    if (const auto* group = prefab->GetComponent<MeteoriteGroup>()) {
        (void)group;
        // Showers return before _spawning is touched, so the last wave's routine does not wait for
        // their rows.
        engine::GameObject* copy = engine::Instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (auto* shower = copy ? copy->GetComponent<MeteoriteGroup>() : nullptr) {
            shower->Level = level;
            shower->Type = static_cast<MateoriteGroupType>(engine::Random::Range(0, 4));
            shower->NumWave = static_cast<int>(wave.TimeBettween2Enemy);
            shower->SpawnMeteorite();
        }
        co_return;
    }
    if (prefab->GetComponent<MeteoriteGroup2>()) {
        engine::GameObject* copy = engine::Instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (auto* shower = copy ? copy->GetComponent<MeteoriteGroup2>() : nullptr) {
            shower->Level = level;
            shower->Type = static_cast<MateoriteGroupType>(engine::Random::Range(0, 4));
            shower->NumWave = static_cast<int>(wave.TimeBettween2Enemy);
            // Only this kind of shower is given the mirroring; the first kind has none set.
            shower->IsFlipHorizontal = wave.IsFlipHorizontal;
            shower->SpawnMeteorite();
        }
        co_return;
    }

    // Raised and lowered around the whole release. SpawnEnemies has several early exits, and since
    // each returns to this await, the count comes down after them as well.
    ++_spawning;
    co_await SpawnEnemies(wave, count, level, where);
    --_spawning;
}

// Releases `count` enemies one by one along the wave's path. The wave and the name are taken by
// value because the routine outlives the call's temporaries: a reference could dangle after the
// first wait.
engine::Routine LevelController::SpawnEnemies(EnemyWaves wave, int count, int level, std::string where) {
    if (!CheckWave(wave, where)) co_return;
    const engine::GameObject* line = wave.TempWave.Get();
    const WaveLine* waveLine = line->GetComponent<WaveLine>();
    const std::vector<engine::Transform*> points = waveLine->Points();
    const bool loop = waveLine->Loop;
    const bool rotationByPath = waveLine->RotationByPath;
    // One enemy is picked in advance for the sure item; the pick has an effect only when
    // IsSureItem is set.
    const int sure = engine::Random::Range(0, count);

    for (int i = 0; i < count; ++i) {
        // Fetched again for each enemy, as time passes between them; if the template or the copy's
        // Enemy is missing, the rest of the wave is dropped.
        const engine::GameObject* prefab = wave.EnemyPrefab.Get();
        if (!prefab) co_return;
        engine::GameObject* copy =
            engine::Instantiate(prefab, prefab->transform().Position(), prefab->transform().Rotation());
        Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr;
        if (!enemy) co_return;
        auto* follow = copy->AddComponent<FollowThePath>();
        follow->Enemy = enemy;
        follow->RotationByPath = rotationByPath;
        follow->Loop = loop;
        enemy->SetLevel(level);

        bool flip = wave.IsFlipHorizontal;
        if (HasStaticLightning(*copy)) {
            // Turning the enemy round replaces the mirrored path, so flip is cleared to keep both
            // from being applied. The scale is written in the unflipped case as well, as 1.
            copy->transform().SetLocalScale(glm::vec3(wave.IsFlipHorizontal ? -1.0f : 1.0f, 1.0f, 1.0f));
            flip = false;
        }
        follow->SetPath(points, flip);
        if (::PlayController* play = Match()) play->ListEnemy.emplace_back(enemy);
        // Activated only after its level, path and list entry are in place, so it does not start
        // half set up.
        copy->SetActive(true);

        if (wave.IsSureItem) {
            float& rate = enemy->CharacterInfo.DeadDropRate;
            // The chosen enemy gets 100 and the others half their own rate, so 10 becomes 5.
            rate = i == sure ? 100.0f : rate / 2.0f;
        }
        // Also waits after the last enemy: five enemies 0.28 s apart appear from 0 to 1.12 s, but
        // the wave counts as released at 1.4 s.
        co_await engine::WaitForSeconds{wave.TimeBettween2Enemy};
    }
}

glm::vec3 LevelController::RandomPos() const {
    return ::PlayController::RocketStartPos(Match());
}

engine::Routine LevelController::CreateBombRocket() {
    while (true) {
        co_await engine::WaitForSeconds{engine::Random::Range(7.0f, 10.0f)};
        // Drawn once per round, so each rocket starts at the x its warning showed. Counted from
        // the first warning, they light at 0, 0.2 and 0.4 s, go out at 1.4, 1.6 and 1.8 s, and the
        // rockets start at 1.8, 2.3 and 2.8 s.
        glm::vec3 pos[WARNING_COUNT] = {RandomPos(), RandomPos(), RandomPos()};
        ActiveWarning(0, pos[0].x);
        co_await engine::WaitForSeconds{0.2f};
        ActiveWarning(1, pos[1].x);
        co_await engine::WaitForSeconds{0.2f};
        ActiveWarning(2, pos[2].x);
        co_await engine::WaitForSeconds{1.0f};
        HideWarning(0);
        co_await engine::WaitForSeconds{0.2f};
        HideWarning(1);
        co_await engine::WaitForSeconds{0.2f};
        HideWarning(2);
        CreateBullet(pos[0]);
        co_await engine::WaitForSeconds{0.5f};
        CreateBullet(pos[1]);
        co_await engine::WaitForSeconds{0.5f};
        CreateBullet(pos[2]);
    }
}

void LevelController::ActiveWarning(int index, float posX) {
    if (::PlayController* play = Match()) play->ShowRocketWarning(index, posX);
}

void LevelController::HideWarning(int index) {
    if (::PlayController* play = Match()) play->HideRocketWarning(index);
}

// The rocket's level comes from the player's current stage and the mode, not from the Level field
// that the enemies use.
void LevelController::CreateBullet(glm::vec3 pos) {
    if (::PlayController* play = Match())
        play->LaunchBombRocket(BombRocketPrefab.Get(), &transform(), pos,
                               waves::ModeLevel(Preference::Instance().DataGame.CurrentStage, ModeGame()));
}

void LevelController::Visit(engine::FieldVisitor& v) {
    v.Field("Level", Level);
    v.Field("enemyWaves", enemyWaves);
    v.Field("BackgroundPrefab", BackgroundPrefab);
    v.Field("BombRocketPrefab", BombRocketPrefab);
}
