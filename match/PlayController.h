#pragma once
// The controller of the "Play" scene. When the scene opens it equips the player's ship,
// places the stage's spawner (or the endless one), starts the match and hands out the boosters
// taken in. From then on it owns the match status, the lists of live enemies and items, the
// second chance and the two end sequences, victory and defeat; it also runs the first-start
// tutorial talk and the one-time hints, and offers two target finders.
//
// The HUD (UIPlay) and the stage spawner (LevelController) are optional links: every call to
// them is skipped while the scene has none.
//
// The play field reaches the match only through MatchContext (status, the enemy and item
// lists, the end sequences, hints, talk, target finders and the HUD); the rest is the match's own.
#include "combat/MatchContext.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/MatchMusic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class CameraController;
class Character;
class IngameObject;
class ItemObject;
class LevelController;
class Player;
class UIPlay;

class PlayController : public MatchContext {
    SKYVANE_COMPONENT(PlayController)
public:
    // Game speeds of the match.
    static constexpr float SLOW_MOTION = 0.1f;
    static constexpr const char* MUSIC = "Audios/ss_background"; // the first chapter's theme
    // The match's music: its theme, the boss theme from the boss warning.
    MatchMusic& Music() { return _music; }
    // The boss is announced (the stage spawner, with the warning banner).
    void OnBossWarning();

    engine::Ref<::Player> Player;                // found in the scene when the controller starts
    engine::Ref<engine::GameObject> Background;  // parent of the stage background
    engine::AssetRef<engine::GameObject> Stage0; // the tutorial stage
    std::vector<engine::AssetRef<engine::GameObject>> StagePrefabs; // by stage index
    engine::AssetRef<engine::GameObject> EndlessPrefabs;
    engine::Ref<engine::Transform> GoLevel;         // where the spawner is placed
    engine::Ref<::UIPlay> UIPlay;                   // may be absent
    engine::Ref<::LevelController> LevelController; // the placed stage's spawner (campaign)
    int NumSecondChance = 0;
    std::vector<engine::Ref<engine::GameObject>> Warnings;

    // The controller of the open play scene, or null (the current match as its controller).
    static PlayController* Instance();

    // The bomb rockets of the stage and endless spawners: a warning mark shown at x (only while
    // playing) and hidden again, and a rocket of the given level launched from the pool.
    void ShowRocketWarning(int index, float posX);
    void HideRocketWarning(int index);
    void LaunchBombRocket(const engine::GameObject* prefab, engine::Transform* parent, glm::vec3 pos,
                          int level);
    // Where a bomb rocket comes from: a random x across the camera's width (half a unit in from
    // each side) just above its top edge; a 7.2 x 12.8 view when there is no match or camera.
    static glm::vec3 RocketStartPos(const PlayController* play);

    void OnStageOpen() override;
    void StartGame();
    void Reset();
    void InitBooster();
    void Victory() override;
    void GameOver() override;
    void SecondChance();
    void Resume(bool isCountDown);
    void PlayerTalk(std::string_view text, bool isEnd, bool isBlur) override;
    void PlayTutorial(std::string_view text) override;
    bool IsPlayerTalking() const override;
    // Final coin sum of the match (campaign level = stage + 10 × mode; endless: the top ship level).
    void ReCaculCoin();
    // A visible live enemy (or its weakest visible part) with the least health, a random one
    // with isRandom; null when none qualifies.
    IngameObject* FindWeakEnemy(bool isRandom) override;
    // As FindWeakEnemy(false), but a small enemy gives way to any bigger one.
    IngameObject* FindStrongEnemy() override;
    void SavePlayData();

    void SetHPPercent(float percent) override;
    void SetBoostNum(int num) override;
    void SetAura(float time) override;
    void SetSkillCooldownTime(float fraction) override;
    void SetBuffType(int id) override;
    void UpdateAvatar(int id) override;

    // The spawner copy placed under GoLevel (stage or endless), or null.
    engine::GameObject* PlacedLevel() const;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    // The walk of ListEnemy shared by the two finders (strong: the drone's rule for small enemies).
    IngameObject* FindEnemy(bool strong);
    static IngameObject* RefineToPart(Character* enemy);
    static IngameObject* Qualified(IngameObject* target);

    void PlaceLevel();
    // The tutorial is over however its match ends (the scripted strike, a defeat, a win): its flag
    // is cleared and saved at once, so a window closed during the last talk does not bring it
    // back. Does nothing outside the tutorial match or the second time.
    void EndTutorialForGood();
    // The tutorial's end: home opened (at once, or 0.1 s later after a timed-out talk).
    void FinishTutorial();
    engine::Routine _FinishTutorialLater();
    void OpenMain();
    void LeaveToMain(bool defeat);
    void StopLevelRoutines();
    void LogEvent(const std::string& name, const std::string& param = {}, const std::string& value = {});

    engine::Routine _Victory();
    engine::Routine _GameOver();
    engine::Routine _SecondChance();
    engine::Routine _PlayerTalk(std::string text, bool isEnd, bool isBlur, float delay);
    // The tutorial's slow-motion lesson, at the first lift of the finger.
    void TeachSlowMotion();
    engine::Routine _PlayTutorial(std::string text);

    engine::Ref<engine::GameObject> _placedLevel;
    MatchMusic _music;
    bool _opened = false;
    bool _tutorialMatch = false; // this match opened as the first-start tutorial
    bool _tutorialOver = false;  // ... and has been decided
    bool _tutorialLeft = false;  // ... and the way home has been taken
    bool _slowTaught = false;    // the tutorial's slow-motion line has been said
};
