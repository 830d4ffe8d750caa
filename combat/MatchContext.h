#pragma once
// The running match as the play field sees it. Play-field objects, weapons, items and bosses
// live below the match controller and must not include it; everything they read or ask of
// the match goes through this one interface, which PlayController implements:
//
//     if (MatchContext* match = MatchContext::Current()) ...
//
// Current() is the match of the open play scene: set when its controller is created, cleared
// when it goes, null outside a match (home, galleries, most tests).
#include "app/StageController.h"
#include "combat/ItemType.h"
#include "engine/Fields.h"
#include "engine/Ref.h"

#include <string_view>
#include <vector>

class CameraController;
class Character;
class IngameObject;
class ItemObject;

class MatchContext : public StageController {
public:
    // START is never entered; a new match starts PLAYING.
    enum class Game_Status { PLAYING = 0, PAUSE = 1, START = 2, GAMEOVER = 3, WAIT = 4 };

    Game_Status GameStatus = Game_Status::PLAYING;    // everything that acts during play checks PLAYING
    std::vector<engine::Ref<Character>> ListEnemy;    // live enemies of the spawners
    std::vector<engine::Ref<ItemObject>> ListItem;    // live items on the field
    bool LastWave = false;                            // the spawner has released its last wave
    bool IsFirstFatalDamaged = true;                  // the armour core's rescue is still unused this match
    engine::Ref<::CameraController> CameraController; // the camera shaker, may be absent

    // The match of the open play scene, or null.
    static MatchContext* Current();

    bool IsPlaying() const { return GameStatus == Game_Status::PLAYING; }
    // The running match is the first-start tutorial.
    static bool IsTutorial();
    // The pilot's speech dialog is on screen (a hint must not open over it).
    virtual bool IsPlayerTalking() const = 0;

    // The list entries of the object, and every entry of an object already gone.
    void RemoveEnemy(const Character* enemy);
    void RemoveItem(const ItemObject* item);
    // A live item of that kind is in ListItem.
    bool HaveItemOnScreen(::ItemType itemType) const;

    // A visible live enemy (or its weakest visible part) with the least health, a random one
    // with isRandom; null when none qualifies.
    virtual IngameObject* FindWeakEnemy(bool isRandom) = 0;
    // As FindWeakEnemy(false), but a small enemy gives way to any bigger one.
    virtual IngameObject* FindStrongEnemy() = 0;

    // The end sequences and the pilot's talk.
    virtual void Victory() = 0;
    virtual void GameOver() = 0;
    virtual void PlayerTalk(std::string_view text, bool isEnd, bool isBlur) = 0;
    // A one-time hint that freezes the game (the caller has cleared its flag).
    virtual void PlayTutorial(std::string_view text) = 0;

    // The match HUD: each call is skipped while the scene has none.
    virtual void SetHPPercent(float percent) = 0;
    virtual void SetBoostNum(int num) = 0;
    virtual void SetAura(float time) = 0;
    virtual void SetSkillCooldownTime(float fraction) = 0;
    virtual void SetBuffType(int id) = 0;
    virtual void UpdateAvatar(int id) = 0;

    // Creation makes this the current match; destruction clears it (if it still is).
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<MatchContext> _current;
};

SKYVANE_ENUM_NAMES(MatchContext::Game_Status, "PLAYING", "PAUSE", "START", "GAMEOVER", "WAIT");
