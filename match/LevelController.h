#pragma once
// The spawner of a campaign stage. The stage template carries it with its waves; once placed it
// shows the stage background, starts every wave at its cumulative time (all in parallel), flies
// the enemies in one after another on their wave's path, lets meteorite showers fall, holds a
// boss wave back until the field is clear and announces it, marks the last wave and, in the
// harder modes, drops bomb rockets after warnings.
#include "app/BaseController.h"
#include "engine/AssetRef.h"
#include "engine/Routine.h"
#include "match/EnemyWaves.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

class LevelController : public BaseController {
    SKYVANE_COMPONENT(LevelController)
public:
    // A boss wave starts this long before its time to wait for a clear field.
    static constexpr float BOSS_LEAD_TIME = 2.0f;
    static constexpr float BOSS_CHECK_INTERVAL = 0.5f;
    static constexpr float BOSS_CLEAR_WAIT = 4.0f;
    static constexpr float BOSS_WARNING_TIME = 2.0f;
    // After the last wave is released, this long (and until every wave has spawned all its
    // enemies) until the last-wave flag is set.
    static constexpr float LAST_WAVE_DELAY = 1.0f;
    static constexpr int WARNING_COUNT = 3;

    int Level = 1; // the enemies' and meteorites' level before the mode bonus
    std::vector<EnemyWaves> enemyWaves;
    engine::AssetRef<engine::GameObject> BackgroundPrefab; // carries a ParallaxBackground
    engine::AssetRef<engine::GameObject> BombRocketPrefab; // a RocketBullet

    // Enemies the stage spawns in the current mode (MatchData.TotalEnemy).
    int TotalEnemy() const;

    // The timed start of one wave (the boss wait and warning included), then the last-wave flag.
    engine::Routine CreateEnemyWave(float delay, int waveIndex, bool lastWave);
    // Spawns one wave now at the mode's count and level.
    engine::Routine CreateEnemyWave(int waveIndex);
    // The enemies of a wave: `count` copies at `level` on the wave's path, TimeBettween2Enemy
    // apart. Also used by the endless spawner (which picks count and level itself). `where`
    // names the wave in the log when it cannot be flown.
    static engine::Routine SpawnEnemies(EnemyWaves wave, int count, int level, std::string where);
    // Whether a wave can be flown; logs why not (naming `where`).
    static bool CheckWave(const EnemyWaves& wave, const std::string& where);

    // Bomb rockets for the whole match (modes 1 and 2).
    engine::Routine CreateBombRocket();
    void ActiveWarning(int index, float posX);
    void HideWarning(int index);
    glm::vec3 RandomPos() const;
    void CreateBullet(glm::vec3 pos);

    // The stage number in a copy's name ("Stage7(Clone)" -> 7): split at every "e", the
    // second piece cut at its first "(". -1 when it does not parse.
    static int ParseLevelNumber(std::string_view name);

    float TimeStart() const { return _timeStart; }
    // "stage <name> wave <i>" for log lines.
    std::string WaveName(int waveIndex) const;

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void PlaceBackground();
    int ModeGame() const;

    float _timeStart = 0;
    int _spawning = 0; // enemy waves still releasing their enemies
};
