#pragma once
// Every gun of the game, the player's and the enemies': an emitter under a weapon part. It keeps
// its own firing timer on game time (slow motion slows every gun), fires a volley from each
// muzzle of its part when the timer runs out while its character may shoot, and the variants
// shape the volley. A second, slower weapon can be attached and then alternates with it.
//
// Delayed shots: most variants spread a volley over a few tenths of a second. Each bullet is an
// entry in this emitter's queue of pending shots, drained by one routine bound to the emitter's
// object, so a pending shot never outlives its gun and no allocation is made per shot.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Bullet;
class Character;
class IngameObject;
class MainPart;
class SecondShooting;

class CharacterShooting : public engine::Component {
    SKYVANE_COMPONENT(CharacterShooting)
public:
    using CallBack = std::function<void()>;

    // Draw orders of bullets above ships and below them.
    static constexpr int SORTING_ABOVE = 10;
    static constexpr int SORTING_BELOW = -2;
    // Bullets spaced closer than this sound once per burst; slower streams sound per bullet.
    static constexpr float SOUND_STREAM_GAP = 0.12f;
    // How long before a volley its warning effect shows and OnPrepare runs.
    static constexpr float PREPARE_TIME = 1.0f;
    // The shortest fire interval a gun keeps (a template's 0 would fire every frame for ever).
    static constexpr float MIN_FIRE_INTERVAL = 0.02f;
    // Most bullets one volley of one muzzle makes (a runaway amount in a template).
    static constexpr int MAX_BULLETS = 200;

    static const std::string HEAVY_SHOT_SOUND; // "Audios/Effect/boss_firing"
    static const std::string LIGHT_SHOT_SOUND; // "Audios/Effect/firing"

    engine::AssetRef<engine::Sprite> BulletSprite;     // replaces the template's sprite; may be absent
    engine::AssetRef<engine::GameObject> BulletPrefab; // a Bullet template
    engine::Ref<::Character> CharacterParent;          // set by Setup
    engine::Ref<::MainPart> WeaponParent;              // set by Setup
    bool IsAutoTracking = false;                       // each bullet homes on FindWeakEnemy(true)
    CallBack ShootCallBack;                            // at the start of every volley; may be empty
    float DelayShooting = 0;                           // extra wait before the first volley
    bool AboveEnemy = false;
    engine::Ref<engine::GameObject> EffectBeforeShoot; // shown the last second before a volley
    engine::Ref<::SecondShooting> SecondShooting;      // alternate weapon; may be absent

    // Virtual operations, in their order.
    virtual void Setup(MainPart* weaponParent, Character* characterParent);
    void Update() override; // the firing timer
    virtual void OnPrepare() {}
    virtual void OnStartShoot();
    virtual void OnShootDone() {}
    // This volley's bullets from one muzzle.
    virtual void MakeAShot(engine::Transform* /*gun*/, int /*indexGun*/) {}
    // Fires on demand (the strike core's skill).
    virtual void ActiveShoot() {}

    void ResetGun();
    // A bullet from the pool under the character's parent, placed, drawn and set up from the
    // weapon part. Null without a character or template.
    Bullet* CreateBullet(const engine::GameObject* bulletPrefab, glm::vec3 pos, glm::quat rot);
    Bullet* CreateBullet(const engine::GameObject* bulletPrefab, glm::vec3 pos, float angle);
    // The weapon part's values (0 bullets / a 1 s interval without a part).
    int GetBulletAmount();
    float GetFireRate();
    // Non-boss enemies of the match within `distance` of `position`, in list order. The first form
    // fills `out` (cleared first) so a caller can reuse one buffer.
    static void FindNearEnemy(glm::vec2 position, float distance, std::vector<IngameObject*>& out);
    static std::vector<IngameObject*> FindNearEnemy(glm::vec2 position, float distance);
    // The match controller's pick, or null.
    IngameObject* FindWeakEnemy(bool isRandom);

    double NextFire() const { return _nextFire; }
    bool IsSecondShootingNext() const { return _secondShooting; }
    size_t PendingShotCount() const { return _shots.Pending.size(); }

    // A rotation about the screen axis, in degrees (0 up, counter-clockwise).
    static glm::quat AngleToRotation(float degrees);
    static float RotationToAngle(const glm::quat& rotation);
    // Plays one of the two shot sounds through the audio controller, when there is one.
    static void PlayShotSound(bool heavy);

    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

protected:
    // One pending shot. Variants give the fields their own meanings; FireShot reads them.
    struct DelayedShot {
        double Due = 0;                     // game time it fires at
        int64_t Frame = 0;                  // frame it was ordered in
        engine::Ref<engine::Transform> Gun; // the muzzle
        int GunIndex = 0;
        int Index = 0;            // bullet index in the volley
        float Angle = 0;          // degrees
        glm::vec3 Position{0.0f}; // the muzzle's position when the shot was ordered
        bool Sound = false;
    };

    // Queues a shot `delay` seconds from now (never earlier than this frame's routine pass).
    void DelayShot(float delay, DelayedShot shot);
    // Makes the bullet of a pending shot that is due (variants override).
    virtual void FireShot(const DelayedShot& /*shot*/) {}
    // Drops every pending shot.
    void ClearPendingShots();

    // The owner is the player's fighter (some sounds are only for enemies' guns).
    bool OwnerIsPlayer() const;
    // Bullet count clamped to 0..MAX_BULLETS.
    int SafeBulletAmount();
    // A muzzle counts as flipped when its horizontal scale rounds to -1.
    static bool IsFlipped(const engine::Transform& gun);
    // The bullet homes on `target` when it is a homing bullet; a warning (once) otherwise.
    void SetHomingTarget(Bullet* bullet, IngameObject* target);

    double _nextFire = 0;
    bool _secondShooting = false;

private:
    // The queue, kept sorted with the earliest shot last. A copy of an emitter starts empty.
    struct ShotQueue {
        std::vector<DelayedShot> Pending;
        engine::RoutineHandle Pump;
        ShotQueue() = default;
        ShotQueue(const ShotQueue&) {}
        ShotQueue& operator=(const ShotQueue&) { return *this; }
    };
    static constexpr size_t SHOTS_RESERVED = 64;
    engine::Routine PumpShots();
    bool PumpRunning() const;

    ShotQueue _shots;
    bool _warnedHoming = false;
};
