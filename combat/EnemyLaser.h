#pragma once
// An enemy's laser: a faint, harmless warning for a second (OnPrepare), then an opaque beam that
// burns the fighter while it stays in it (OnShoot), at most once every 0.5 s, for TimeDelay +
// TimeShoot seconds, then hidden. Driven by EnemyLaserShooting or by a boss directly.
//
// Template: the laser's object carries this, its line and its trigger (off the "Enemy" layer,
// or the player's beams would stop on it); its ends are best placed beside it rather than under
// it, since the object is shown and hidden every volley and one without children does that
// without allocating.
#include "combat/LiveSet.h"
#include "combat/SecondShooting.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
} // namespace engine
class MainPart;

class EnemyLaser : public SecondShooting {
    SKYVANE_COMPONENT(EnemyLaser)
public:
    static constexpr float APPEAR_TIME = 1.0f;   // faint this long after the warning starts
    static constexpr float WARNING_ALPHA = 0.3f; // the warning's opacity
    static constexpr float HIT_COOLDOWN = 0.5f;  // between two burns of the fighter
    static const std::string LASER_SOUND;        // "Audios/Effect/boss_laser"

    engine::Ref<::MainPart> MainPart; // whose damage it deals; the part above it when unset
    engine::Ref<engine::LineRenderer> LineRenderer;
    engine::Ref<engine::GameObject> LaserHit;
    engine::Ref<engine::GameObject> LaserStart;
    float BeginSize = 0.5f;
    float ShootSize = 1.0f;
    engine::Ref<engine::GameObject> LaserStartEffect; // not read
    float _time = 0;                                  // the burn cooldown

    void Awake() override;
    void OnPrepare(bool isSound) override;
    void OnShoot() override;
    void OnShootDone() override;
    void Update() override;
    // The appear step runs after every Update, as a routine would: a volley that warns and fires
    // in one frame turns opaque after it fired, never back to faint.
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    // Hidden from outside (its part destroyed, a boss switching it off): warning and shot end.
    void OnDisable() override;
    void OnEnable() override { Live().Join(this, _live); }
    ~EnemyLaser() override { Live().Leave(_live); }

    // The lasers shown on the field (warning or burning), for the autopilot.
    static LiveSet<EnemyLaser>& Live();

    bool IsWarning() const { return _appearAt >= 0; }
    bool IsFiring() const { return _firing; }

    void Visit(engine::FieldVisitor& v) override;

private:
    void Burn(engine::Collider2D& other);
    void SetTrigger(bool enabled);

    double _appearAt = -1; // when the pending warning turns opaque; -1: none
    bool _appearSound = false;
    bool _firing = false;
    float _textureScrollSpeed = 6;
    float _textureLengthScale = 3;
    float _specialTime = 0; // not read
    LiveSlot _live;
};
