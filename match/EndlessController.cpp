/*
 * Runs the endless match from three coroutines that Start launches side by side: rocket volleys,
 * small waves and the rarer bigger waves. The small-wave loop also counts its rounds and, after
 * CHANGE_EVERY of them, starts a scenery change as a coroutine of its own. They meet in two shared
 * fields: _isChangeLevel, which makes Release drop waves during a change, and _level, which the
 * change raises at its end and which waves and rockets read as they are launched. CheckContent
 * reports lists too thin for these loops to draw on.
 */
#include "match/EndlessController.h"

#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "match/LevelController.h"
#include "match/ParallaxBackground.h"
#include "match/PlayController.h"
#include "match/UIPlay.h"
#include "match/WaveLine.h"
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(EndlessController);

namespace {

::PlayController* Match() {
    return ::PlayController::Instance();
}

// The cloud sweeps from above the field to below it while the background changes under it.
constexpr float CLOUD_SWEEP_TIME = 4.0f;
constexpr float CLOUD_END_Y = -15.0f;

engine::Tween FadeSprite(engine::SpriteRenderer& sprite, float alpha, float seconds) {
    return engine::Tweens::To(
        sprite, [&sprite] { return sprite.Color.a; }, [&sprite](float a) { sprite.Color.a = a; }, alpha,
        seconds);
}

// Each renderer moves by the same step, so the order inside the object is kept while the whole of
// it goes above or below another.
void ShiftSorting(engine::GameObject& object, int step) {
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers)
        r->SortingOrder += step;
}

} // namespace

void EndlessController::Visit(engine::FieldVisitor& v) {
    v.Field("Cloud", Cloud);
    v.Field("BackgroundPrefab", BackgroundPrefab);
    v.Field("BombRocketPrefab", BombRocketPrefab);
    v.Field("EnemySmall", EnemySmall);
    v.Field("EnemySmallLine", EnemySmallLine);
    v.Field("EnemyTower", EnemyTower);
    v.Field("EnemyTowerLine", EnemyTowerLine);
    v.Field("EnemyFighterMedium", EnemyFighterMedium);
    v.Field("EnemyFighterMediumLine", EnemyFighterMediumLine);
    v.Field("Enemy2Tower", Enemy2Tower);
    v.Field("Enemy2TowerLine", Enemy2TowerLine);
    v.Field("EnemyPlanMedium", EnemyPlanMedium);
    v.Field("EnemyPlanMediumLine", EnemyPlanMediumLine);
}

void EndlessController::CheckContent(std::vector<std::string>& problems) const {
    size_t planePaths = 0;
    // Counts only entries that resolve to a prefab with a WaveLine, so an empty slot in the list
    // does not pass for a path.
    for (const auto& line : EnemyPlanMediumLine)
        if (line && line->GetComponent<WaveLine>()) ++planePaths;
    if (planePaths < static_cast<size_t>(PLANE_PATHS))
        problems.push_back(fmt::format(
            "EnemyPlanMediumLine has {} path(s): a trio of medium planes needs at least 3", planePaths));
    size_t backgrounds = 0;
    for (const auto& b : BackgroundPrefab)
        if (!b.Path.empty() && !engine::Content::Find(b.Path, {".json"}).empty()) ++backgrounds;
    if (backgrounds < 2)
        problems.push_back(fmt::format(
            "BackgroundPrefab has {} background(s): a scenery change needs at least 2", backgrounds));
    if (EnemySmall.empty() || EnemySmallLine.empty())
        problems.emplace_back("no small enemies or no paths for them: the endless waves need both");
}

void EndlessController::Start() {
    BaseController::Start();
    _countWave = 0;
    _level = DataManager::Instance().MaxShipLevel();
    if (!BackgroundPrefab.empty())
        PlaceBackground(engine::Random::Range(0, static_cast<int>(BackgroundPrefab.size())), false);
    StartCoroutine(CreateBombRocket());
    StartCoroutine(OtherWaves());
    StartCoroutine(SmallWaves());
}

// Puts background `index` into play. If it cannot be created, this returns before _idBackground
// and _background change, so the one on screen stays the current one. With fadeIn, only the
// sprites under Land fade; the rest of the new background shows at once.
void EndlessController::PlaceBackground(int index, bool fadeIn) {
    const engine::GameObject* prefab = BackgroundPrefab[index].Get();
    ::PlayController* play = Match();
    engine::Transform* parent = play && play->Background ? &play->Background->transform() : nullptr;
    engine::GameObject* background = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    if (!background) {
        engine::Log::Error("endless: background {} cannot be placed", index);
        return;
    }
    ParallaxBackground* parallax = background->GetComponentInChildren<ParallaxBackground>(true);
    if (parallax)
        if (UIPlay* hud = UIPlay::Instance()) hud->SetBorderColor(parallax->BorderColor);
    if (fadeIn) {
        engine::GameObject* old = _background.Get();
        if (old) background->transform().SetPosition(old->transform().Position());
        // Over the old one until it is gone.
        ShiftSorting(*background, 1);
        if (parallax)
            if (engine::Transform* land = parallax->Land.Get()) {
                std::vector<engine::SpriteRenderer*> sprites;
                land->GetGameObject()->GetComponentsInChildren(sprites, true);
                for (engine::SpriteRenderer* sprite : sprites) {
                    // The sprite's own alpha has to be read before it is zeroed, as it is the
                    // fade's goal: a sprite set to 0.6 comes back to 0.6, not to full.
                    const float alpha = sprite->Color.a;
                    sprite->Color.a = 0;
                    FadeSprite(*sprite, alpha, CHANGE_LAND_FADE);
                }
            }
    }
    _idBackground = index;
    _background = background;
}

// Draws an enemy and a path independently, so any pairing from the two lists can come up. Returns
// false and leaves `out` untouched when either list is empty. The upper bound of the integer Range
// is exclusive, which makes size() the right limit.
bool EndlessController::RandomWave(const Templates& templates, const Paths& paths, int count, bool mayFlip,
                                   EnemyWaves& out) const {
    if (templates.empty() || paths.empty()) return false;
    const auto& enemy = templates[engine::Random::Range(0, static_cast<int>(templates.size()))];
    out = EnemyWaves{};
    out.EnemyPrefab = enemy;
    out.TempWave = paths[engine::Random::Range(0, static_cast<int>(paths.size()))];
    out.NumberOfEnemy = count;
    out.IsFlipHorizontal = mayFlip && engine::Random::Range(0, 2) == 0;
    return true;
}

// A wave that comes up during a scenery change is dropped, not kept for later, and takes no number
// from _released.
void EndlessController::Release(const EnemyWaves& wave, const std::string& what) {
    if (_isChangeLevel) return;
    const std::string where = "endless " + what + " " + std::to_string(_released++);
    StartCoroutine(LevelController::SpawnEnemies(wave, wave.NumberOfEnemy, _level, where));
}

engine::Routine EndlessController::SmallWaves() {
    bool first = true;
    while (true) {
        co_await engine::WaitForSeconds{
            first ? FIRST_SMALL_WAIT
                  : static_cast<float>(engine::Random::Range(SMALL_WAIT_MIN, SMALL_WAIT_MAX + 1))};
        first = false;
        EnemyWaves wave;
        const int count = engine::Random::Range(SMALL_MIN, SMALL_MAX + 1);
        const bool made = RandomWave(EnemySmall, EnemySmallLine, count, true, wave);
        // Rounds count even if no wave could be made or Release dropped it, so the scenery keeps
        // changing on schedule.
        _countWave += 1;
        if (made) Release(wave, "small wave");
        // Comes after Release on purpose: ChangeScenery raises _isChangeLevel, which would
        // otherwise swallow the very wave that completes the count.
        if (_countWave >= CHANGE_EVERY) {
            _countWave = 0;
            StartCoroutine(ChangeScenery());
        }
    }
}

// Builds the waves for a draw of 0 to 4. Types 0 and 2 share a case, so medium fighters come up in
// two draws of five and the other kinds in one each. The result is empty if the lists needed have
// no entries.
std::vector<EnemyWaves> EndlessController::OtherWaves(int type) const {
    std::vector<EnemyWaves> out;
    EnemyWaves wave;
    switch (type) {
    case 0:
    case 2:
        if (RandomWave(EnemyFighterMedium, EnemyFighterMediumLine, 1, true, wave)) out.push_back(wave);
        break;
    case 1:
        if (RandomWave(EnemyTower, EnemyTowerLine, 1, true, wave)) out.push_back(wave);
        break;
    case 3:
        if (RandomWave(Enemy2Tower, Enemy2TowerLine, 1, true, wave)) out.push_back(wave);
        break;
    default:
        if (EnemyPlanMedium.empty() || EnemyPlanMediumLine.size() < static_cast<size_t>(PLANE_PATHS)) break;
        {
            const auto& plane =
                EnemyPlanMedium[engine::Random::Range(0, static_cast<int>(EnemyPlanMedium.size()))];
            // One plane template is drawn for the whole group, and each path in turn gets a single
            // plane of it.
            for (int i = 0; i < PLANE_PATHS; ++i) {
                EnemyWaves one;
                one.EnemyPrefab = plane;
                one.TempWave = EnemyPlanMediumLine[i];
                one.NumberOfEnemy = 1;
                out.push_back(one);
            }
        }
        break;
    }
    return out;
}

engine::Routine EndlessController::OtherWaves() {
    while (true) {
        co_await engine::WaitForSeconds{
            static_cast<float>(engine::Random::Range(OTHER_WAIT_MIN, OTHER_WAIT_MAX + 1))};
        const int type = engine::Random::Range(0, 5);
        for (const EnemyWaves& wave : OtherWaves(type))
            Release(wave, type == 4 ? "plane" : "other wave");
        // Added on top of the normal wait at the head of the loop, and also when the planes were
        // dropped or could not be built.
        if (type == 4) co_await engine::WaitForSeconds{PLANES_EXTRA_WAIT};
    }
}

// Swaps the background under cover of the cloud. The flag goes up before the first wait so that no
// new waves are released meanwhile; enemies already spawned and the rocket volleys carry on.
engine::Routine EndlessController::ChangeScenery() {
    _isChangeLevel = true;
    co_await engine::WaitForSeconds{CHANGE_BEFORE_CLOUD};

    ::PlayController* play = Match();
    engine::Transform* backgroundParent =
        play && play->Background ? play->Background->transform().Parent() : nullptr;
    if (const engine::GameObject* cloud = Cloud.Get())
        if (engine::GameObject* copy = engine::Instantiate(cloud, backgroundParent)) {
            copy->transform().SetPosition({0.0f, CLOUD_START_Y, 0.0f});
            engine::GameObject* sweeping = copy;
            engine::Tweens::Move(copy->transform(), {0.0f, CLOUD_END_Y, 0.0f}, CLOUD_SWEEP_TIME)
                .OnComplete([sweeping] { engine::Destroy(sweeping); });
        }
    // Leaves out the current background, so a change never repeats it. With nothing else to pick,
    // the scenery stays but the level still rises.
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(BackgroundPrefab.size()); ++i)
        if (i != _idBackground && BackgroundPrefab[i].Get()) others.push_back(i);
    co_await engine::WaitForSeconds{CHANGE_CLOUD_TO_BACKGROUND};

    // Must be taken before PlaceBackground, which points _background at the new one.
    engine::GameObject* old = _background.Get();
    if (!others.empty()) {
        PlaceBackground(others[engine::Random::Range(0, static_cast<int>(others.size()))], true);
        DataManager::Instance().MatchData.SceneryChanges += 1;
    }
    co_await engine::WaitForSeconds{CHANGE_AFTER_BACKGROUND};

    // No wait separates these two lines, so the first wave let through again already has the
    // higher level.
    _isChangeLevel = false;
    _level += LEVEL_STEP;
    // If nothing new was placed, `old` is still the current background and must survive.
    if (old && old != _background.Get()) {
        engine::Destroy(old);
        // Takes back the step PlaceBackground added; otherwise the sorting order would climb by
        // one with every change.
        if (engine::GameObject* now = _background.Get()) ShiftSorting(*now, -1);
    }
}

glm::vec3 EndlessController::RandomPos() const {
    return ::PlayController::RocketStartPos(Match());
}

engine::Routine EndlessController::CreateBombRocket() {
    bool first = true;
    while (true) {
        co_await engine::WaitForSeconds{
            first ? engine::Random::Range(ROCKET_FIRST_WAIT_MIN, ROCKET_FIRST_WAIT_MAX)
                  : engine::Random::Range(7.0f, 10.0f)};
        first = false;
        // All three spots are fixed before the first warning, so each rocket starts at the x its
        // warning marked.
        glm::vec3 pos[LevelController::WARNING_COUNT] = {RandomPos(), RandomPos(), RandomPos()};
        // Counted from here, the warnings appear at 0, 0.2 and 0.4 s and go at 1.4, 1.6 and 1.8 s,
        // 1.4 s each. The rockets follow at 2.0, 2.5 and 3.0 s, after the last warning has gone.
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
        co_await engine::WaitForSeconds{0.2f};
        CreateBullet(pos[0]);
        co_await engine::WaitForSeconds{0.5f};
        CreateBullet(pos[1]);
        co_await engine::WaitForSeconds{0.5f};
        CreateBullet(pos[2]);
    }
}

void EndlessController::ActiveWarning(int index, float posX) {
    if (::PlayController* play = Match()) play->ShowRocketWarning(index, posX);
}

void EndlessController::HideWarning(int index) {
    if (::PlayController* play = Match()) play->HideRocketWarning(index);
}

void EndlessController::CreateBullet(glm::vec3 pos) {
    if (::PlayController* play = Match())
        play->LaunchBombRocket(BombRocketPrefab.Get(), &transform(), pos, _level);
}
