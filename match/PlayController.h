#pragma once
// The controller of the "Play" scene. When the scene opens it equips the player's ship,
// places the stage's spawner (or the endless one), starts the match and hands out the boosters
// taken in. From then on it owns the match status, the lists of live enemies and items, the
// second chance and the two end sequences, victory and defeat; it also runs the first-start
// tutorial talk and the one-time hints, and offers two target finders.
//
// The HUD (UIPlay) and the stage spawner (LevelController) are optional links: every call to
// them is skipped while the scene has none.
#include "app/StageController.h"
#include "combat/ItemType.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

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

class PlayController : public StageController {
    SKYVANE_COMPONENT(PlayController)
public:
    enum class Game_Status { PLAYING = 0, PAUSE = 1, START = 2, GAMEOVER = 3, WAIT = 4 };

    // Game speeds of the match.
    static constexpr float SLOW_MOTION = 0.1f;
    static constexpr const char* MUSIC = "Audios/ss_background";

    Game_Status GameStatus = Game_Status::PLAYING;
    engine::Ref<::Player> Player;                  // found in the scene when the controller starts
    std::vector<engine::Ref<Character>> ListEnemy; // live enemies of the spawners
    std::vector<engine::Ref<ItemObject>> ListItem; // live items on the field
    engine::Ref<engine::GameObject> Background;    // parent of the stage background
    bool LastWave = false;                         // the spawner has released its last wave
    engine::AssetRef<engine::GameObject> Stage0;   // the tutorial stage
    std::vector<engine::AssetRef<engine::GameObject>> StagePrefabs; // by stage index
    engine::AssetRef<engine::GameObject> EndlessPrefabs;
    engine::Ref<engine::Transform> GoLevel;         // where the spawner is placed
    engine::Ref<::UIPlay> UIPlay;                   // may be absent
    engine::Ref<::LevelController> LevelController; // the placed stage's spawner (campaign)
    engine::Ref<::CameraController> CameraController;
    int NumSecondChance = 0;
    bool IsFirstFatalDamaged = true; // the armour core's rescue is still unused this match
    std::vector<engine::Ref<engine::GameObject>> Warnings;

    // The controller of the open play scene, or null.
    static PlayController* Instance();

    void OnStageOpen() override;
    void StartGame();
    void Reset();
    void InitBooster();
    void Victory();
    void GameOver();
    void SecondChance();
    void Resume(bool isCountDown);
    void PlayerTalk(std::string_view text, bool isEnd, bool isBlur);
    void PlayTutorial(std::string_view text);
    // Final coin sum of the match (campaign level = stage + 10 × mode; endless: the top ship level).
    void ReCaculCoin();
    bool HaveItemOnScreen(::ItemType itemType) const;
    // A visible live enemy (or its weakest visible part) with the least health, a random one
    // with isRandom; null when none qualifies.
    IngameObject* FindWeakEnemy(bool isRandom);
    // As FindWeakEnemy(false), but a small enemy gives way to any bigger one.
    IngameObject* FindStrongEnemy();
    void SavePlayData();

    bool IsPlaying() const { return GameStatus == Game_Status::PLAYING; }
    // The running match is the first-start tutorial.
    static bool IsTutorial();
    // The spawner copy placed under GoLevel (stage or endless), or null.
    engine::GameObject* PlacedLevel() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    // The walk of ListEnemy shared by the two finders (strong: the drone's rule for small enemies).
    IngameObject* FindEnemy(bool strong);
    static IngameObject* RefineToPart(Character* enemy);
    static IngameObject* Qualified(IngameObject* target);

    void PlaceLevel();
    // The tutorial's end: flag cleared, home opened (at once, or 0.1 s later after a timed-out talk).
    void FinishTutorial();
    engine::Routine _FinishTutorialLater();
    void OpenMain();
    void LeaveToMain(bool defeat);
    void StopLevelRoutines();
    void LogEvent(const std::string& name, const std::string& param = {}, const std::string& value = {});

    engine::Routine _Victory();
    engine::Routine _GameOver();
    engine::Routine _SecondChance();
    engine::Routine _PlayerTalk(std::string text, bool isEnd, bool isBlur);
    engine::Routine _PlayTutorial(std::string text);

    engine::Ref<engine::GameObject> _placedLevel;
    bool _opened = false;
    static inline engine::Ref<PlayController> _instance;
};

SKYVANE_ENUM_NAMES(PlayController::Game_Status, "PLAYING", "PAUSE", "START", "GAMEOVER", "WAIT");
