#pragma once
// The spawner of an endless match. It never ends by itself: random small waves every few
// seconds, one medium fighter, tower, double tower or a trio of medium planes every few seconds
// more, bomb rockets throughout, and every tenth small wave a scenery change (a cloud sweeps
// over, the next background fades in under it) after which the enemies are 5 levels stronger.
// Enemies fly like the campaign's (LevelController::SpawnEnemies), at the current level.
#include "app/BaseController.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/EnemyWaves.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

class EndlessController : public BaseController {
    SKYVANE_COMPONENT(EndlessController)
public:
    using Templates = std::vector<engine::AssetRef<engine::GameObject>>;
    using Paths = std::vector<engine::Ref<engine::GameObject>>; // path objects (WaveLine)

    static constexpr int CHANGE_EVERY = 10; // small waves per scenery change
    static constexpr int LEVEL_STEP = 5;    // enemy levels gained at each change
    static constexpr int SMALL_MIN = 5, SMALL_MAX = 8;
    static constexpr float FIRST_SMALL_WAIT = 2.0f;
    static constexpr int SMALL_WAIT_MIN = 3, SMALL_WAIT_MAX = 5;
    static constexpr int OTHER_WAIT_MIN = 4, OTHER_WAIT_MAX = 6;
    static constexpr float PLANES_EXTRA_WAIT = 2.0f;
    static constexpr int PLANE_PATHS = 3;
    // The scenery change: before the cloud, cloud to new background, the land's fade and the
    // rest of the change (3 + 2 + 1.2 s: no enemy is released meanwhile).
    static constexpr float CHANGE_BEFORE_CLOUD = 3.0f;
    static constexpr float CHANGE_CLOUD_TO_BACKGROUND = 2.0f;
    static constexpr float CHANGE_LAND_FADE = 0.7f;
    static constexpr float CHANGE_AFTER_BACKGROUND = 1.2f;
    static constexpr float CLOUD_START_Y = 15.0f;
    static constexpr float ROCKET_FIRST_WAIT_MIN = 7.0f, ROCKET_FIRST_WAIT_MAX = 15.0f;

    engine::AssetRef<engine::GameObject> Cloud;
    Templates BackgroundPrefab; // at least two (a change picks another one)
    engine::AssetRef<engine::GameObject> BombRocketPrefab;
    Templates EnemySmall;
    Paths EnemySmallLine;
    Templates EnemyTower;
    Paths EnemyTowerLine;
    Templates EnemyFighterMedium;
    Paths EnemyFighterMediumLine;
    Templates Enemy2Tower;
    Paths Enemy2TowerLine;
    Templates EnemyPlanMedium;
    Paths EnemyPlanMediumLine; // at least three: a trio flies one on each of the first three

    int Level() const { return _level; }
    int CountWave() const { return _countWave; }
    bool IsChangeLevel() const { return _isChangeLevel; }
    int IdBackground() const { return _idBackground; }
    engine::GameObject* CurrentBackground() const { return _background.Get(); }

    // What an "other" wave of draw `type` (0..4) releases: 0 and 2 a medium fighter, 1 a tower,
    // 3 a double tower, 4 three medium planes. Returns the waves (empty when the template has
    // nothing of that kind).
    std::vector<EnemyWaves> OtherWaves(int type) const;

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;
    void CheckContent(std::vector<std::string>& problems) const override;

    // The campaign's warnings and rocket, at the endless level.
    void ActiveWarning(int index, float posX);
    void HideWarning(int index);
    glm::vec3 RandomPos() const;
    void CreateBullet(glm::vec3 pos);

private:
    engine::Routine SmallWaves();
    engine::Routine OtherWaves();
    engine::Routine ChangeScenery();
    engine::Routine CreateBombRocket();
    void Release(const EnemyWaves& wave, const std::string& what);
    void PlaceBackground(int index, bool fadeIn);
    // A wave of one random template of `templates` on one random path of `paths`.
    bool RandomWave(const Templates& templates, const Paths& paths, int count, bool mayFlip,
                    EnemyWaves& out) const;

    int _level = 0;
    int _idBackground = -1;
    int _countWave = 0;
    bool _isChangeLevel = false;
    int _released = 0; // waves released, for their names in the log
    engine::Ref<engine::GameObject> _background;
};
