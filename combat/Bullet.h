#pragma once
// A projectile fired by an emitter. It flies by its variant's rule, lives TimeAlive seconds and,
// on contact, decides from its weapon part which side it hurts (enemy shots the fighter and the
// drone's bubble; the player's shots enemies, parts, meteorites and big enemy shots). Damage and
// speed are fixed when it is set up. Finished bullets go back to the pool; one with a trail is
// removed outright (a reused one would drag its old trail along).
#include "combat/LiveSet.h"
#include "data/GameEnums.h"
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine
class MainPart;

class Bullet : public engine::Component {
    SKYVANE_COMPONENT(Bullet)
public:
    bool IsGrowSizeBullet = false;
    float FromSize = 1;
    float MaxSize = 1;
    float SpeedGrow = 0;                                // scale per second
    engine::Ref<engine::Collider2D> BoxCollider2D;      // its own collider when unset
    engine::Ref<engine::SpriteRenderer> SpriteRenderer; // its own sprite renderer when unset
    engine::Ref<::MainPart> WeaponParrent;              // the part that fired it
    engine::AssetRef<engine::GameObject> BulletExplo;   // hit effect; may be absent
    float TimeAlive = 3;
    float TimeLife = 0;
    bool IsThrough = false; // passes through what it hits
    bool IsClear = false;   // kills small enemies outright, clears enemy shots and meteorites
    bool IsStun = false;
    bool IsDestroy = false; // finished; cleared by SetInfo
    float BulletSpeed = 0;

    // Virtual operations, in their order.
    virtual void SetInfo(MainPart* weaponParrent);
    void Update() override;
    virtual void EplosionEff(engine::Transform* target);
    virtual void EplosionEff(glm::vec3 pos);
    virtual void Destruction();

    void SetDamage(float damage) { _damage = damage; }
    void SetBulletSpeed(float speed, float accel, float min, float max);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    float GetDamage() const { return _damage; }
    float GetSize() const { return _size; }
    // The side it hurts, kept from its part (it still hurts the fighter once the part is gone).
    IngameType EnemyTarget() const { return _enemyTarget; }
    bool IsEnemyShot() const { return _enemyTarget == IngameType::MAIN_FIGHTER; }
    bool HasTrail() const { return _hasTrail; }
    // The sprite the template drew (emitters put it back when they set none of their own).
    engine::Sprite* TemplateSprite() const { return _templateSprite; }
    engine::SpriteRenderer* GetSpriteRenderer() const;

    // The heading (rotation about the screen axis) that turns a bullet's up axis from `from`
    // towards `to`.
    static float HeadingTo(glm::vec3 from, glm::vec3 to);

    void Awake() override;
    void OnEnable() override { Live().Join(this, _live); }
    void OnDisable() override { Live().Leave(_live); }
    ~Bullet() override { Live().Leave(_live); }
    void Visit(engine::FieldVisitor& v) override;

    // Every enabled bullet of an active object, either side's.
    static LiveSet<Bullet>& Live();

protected:
    // The variant's flight for this frame, after the base step (speed, age, growth).
    virtual void Move(float /*dt*/) {}
    void MoveForward(float dt, float direction = 1.0f);
    // Turns towards `point` by the fraction rate x dt.
    void TurnTowards(glm::vec3 point, float rate, float dt);
    // Back to the pool, or removed outright with a trail.
    void Finish();
    // Unless IsThrough, Destruction().
    void FinishShot();
    // Copies side, speed and damage from another bullet (sub-bullets whose part has gone).
    void CopyInfo(const Bullet& from, float damage);
    // The hit effect at `at`, under this bullet's parent.
    void SpawnEffect(glm::vec3 at);
    // Splitting shots: one sub-bullet from the pool under this bullet's parent, with this
    // bullet's draw order, set up from its part and carrying 1/count of the part's damage.
    Bullet* SpawnSubBullet(const engine::GameObject* prefab, engine::Sprite* sprite, int count, glm::vec3 pos,
                           glm::quat rot);
    // `count` sub-bullets in a ring from `baseAngle`, (360 / count) degrees apart (whole degrees).
    // Nothing once this bullet has finished.
    void SpawnRing(const engine::AssetRef<engine::GameObject>& prefab,
                   const engine::AssetRef<engine::Sprite>& sprite, int count, int baseAngle);

    float _size = 1;
    float _damage = 0;
    float _bulletAccel = 0;
    float _bulletMaxSpeed = 0;
    float _bulletMinSpeed = 0;
    IngameType _enemyTarget = IngameType::ENEMY;
    LiveSlot _live;
    // The contact layer of its side (see ContactLayers), after the side is known.
    void TakeSideLayer();
    // How many splits made this bullet; a ring stops at MAX_SPLIT_DEPTH so a template that
    // splits into itself cannot multiply without end.
    int _splitDepth = 0;
    static constexpr int MAX_SPLIT_DEPTH = 2;

private:
    void OnEnemyShotContact(engine::Collider2D& other);
    void OnPlayerShotContact(engine::Collider2D& other);

    engine::Sprite* _templateSprite = nullptr;
    bool _hasTrail = false;
};
