#pragma once
// An ordinary ship of the waves. Its weapon parts fire on their own; an optional shield soaks
// hits first; it can be stunned (path and guns paused) and rams the fighter. Killed inside the
// camera it explodes, pays its coins and may drop an item; every death leaves the match's enemy
// list and may win the match. Bosses derive from it too.
#include "combat/Character.h"
#include "combat/HitFlash.h"
#include "engine/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine
class FollowThePath;

class Enemy : public Character {
    SKYVANE_COMPONENT(Enemy)
public:
    using Character::OnHit;

    // Seconds an enemy entering upside-down takes to swing upright.
    static constexpr float ROTATE_BEGIN_TIME = 1.5f;
    // How far above a medium plane its HP bar sits.
    static constexpr float PLANE_HP_BAR_OFFSET = 0.85f;

    engine::Ref<engine::GameObject> Shield; // the shield's picture; may be absent
    bool IsRotateBegin = false;
    float ShieldAmount = 300;

    void SetLevel(int level) override;
    void Reset() override;
    void OnHit(float damage, bool isImpact) override;
    void OnHit(float damage, const engine::GameObject* effect) override;
    void DieByHit() override;
    void Destruction() override;

    // The start hook: resets once more and, with IsRotateBegin, swings upright.
    void Start() override;
    void Update() override;
    virtual void DropCoin();

    // Stops the path and the guns for `time` seconds (inside the camera only).
    void SetStun(float time);
    float GetShieldAmount() const { return _shieldAmount; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Visit(engine::FieldVisitor& v) override;

protected:
    ::HitFlash _hitFlash;
    engine::Routine BecomeNormal(float time, engine::Ref<engine::GameObject> eff);
    // This enemy's path follower (the stage gives it one), or null.
    FollowThePath* PathFollower() const;
    // Removes this enemy from the match's ListEnemy (when it is there).
    void LeaveEnemyList();
    // The removal itself (Destruction without its once-only guard): pay, leave the list, go,
    // maybe win. A boss runs it at the end of its death sequence.
    void FinishDestruction();
    // Wins the match when it is running, the last wave is out and no enemy is left.
    void CheckVictory();

    float _shieldAmount = 0;
};
