/*
 * Runs a shot from set-up to removal. SetInfo copies damage, speed and side from the weapon part
 * and clears what a pooled object kept from its last use; Update then ages, grows and moves it. A
 * contact is handled by the side the shot hurts: the target takes its hit, the effect is spawned,
 * and only then is the shot finished, because the effect and ring calls do nothing once IsDestroy
 * is set. Splitting shots use SpawnRing, which sets up each sub-bullet from the same part, or from
 * the splitting shot when the part is gone.
 */
#include "combat/Bullet.h"

#include "combat/BigBullet.h"
#include "combat/BulletproofShield.h"
#include "combat/CharacterShooting.h"
#include "combat/ContactLayers.h"
#include "combat/Enemy.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Meteorite.h"
#include "combat/Player.h"
#include "combat/RocketBullet.h"
#include "combat/ShotFlight.h"
#include "combat/TuNDPool.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(Bullet);

namespace {

// A trail on the object or below it.
bool HasTrailIn(const engine::GameObject& obj) {
    return obj.GetComponentInChildren<engine::TrailRenderer>(true) != nullptr;
}

} // namespace

void Bullet::Awake() {
    if (!BoxCollider2D) BoxCollider2D = GetComponent<engine::Collider2D>();
    if (!SpriteRenderer) SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Taken before any emitter swaps the sprite, so SpawnSubBullet can put it back on a reused
    // object.
    if (engine::SpriteRenderer* sprite = SpriteRenderer.Get()) _templateSprite = sprite->GetSprite();
    _hasTrail = HasTrailIn(gameObject());
}

engine::SpriteRenderer* Bullet::GetSpriteRenderer() const {
    return SpriteRenderer.Get();
}

LiveSet<Bullet>& Bullet::Live() {
    static LiveSet<Bullet> live;
    return live;
}

// With a null part the old damage, speed and side stay, while age, finished flag and split depth
// are still reset. SpawnSubBullet relies on this and fills in the rest with CopyInfo.
void Bullet::SetInfo(MainPart* weaponParrent) {
    WeaponParrent = weaponParrent;
    if (weaponParrent) {
        const ::PartInfo& info = weaponParrent->PartInfo;
        _damage = weaponParrent->GetDamage();
        SetBulletSpeed(weaponParrent->GetButlletSpeed(), info.BulletAccelSpeed, info.BulletMinSpeed,
                       info.BulletMaxSpeed);
        _enemyTarget = info.EnemyTarget;
    }
    TimeLife = 0;
    IsDestroy = false;
    _splitDepth = 0;
    // Needs _enemyTarget, so it comes after the part's side has been copied.
    TakeSideLayer();
    if (IsGrowSizeBullet) {
        _size = FromSize;
        transform().SetLocalScale(glm::vec3(_size));
    }
}

void Bullet::SetBulletSpeed(float speed, float accel, float min, float max) {
    BulletSpeed = speed;
    _bulletAccel = accel;
    _bulletMinSpeed = min;
    _bulletMaxSpeed = max;
}

void Bullet::Update() {
    if (!gameObject().ActiveInHierarchy()) return;
    const float dt = engine::Time::deltaTime();
    if (ShotFlight::Step(BulletSpeed, TimeLife, TimeAlive, _bulletAccel, _bulletMinSpeed, _bulletMaxSpeed,
                         dt)) {
        Destruction();
        // Destruction is virtual, so the frame ends here only if the shot was really finished or
        // its object went inactive.
        if (IsDestroy || !gameObject().ActiveInHierarchy()) return;
    }
    if (IsGrowSizeBullet) {
        // From size 1 at SpeedGrow 2 with MaxSize 3, the scale is 2 after half a second and stays
        // at 3 from one second on.
        _size = std::min(_size + SpeedGrow * dt, MaxSize);
        transform().SetLocalScale(glm::vec3(_size));
    }
    Move(dt);
}

void Bullet::MoveForward(float dt, float direction) {
    engine::Transform& t = transform();
    t.Translate(t.Up() * (BulletSpeed * dt * direction));
}

float Bullet::HeadingTo(glm::vec3 from, glm::vec3 to) {
    glm::vec2 d(to - from);
    if (d.x == 0.0f && d.y == 0.0f) return 0.0f;
    // A bullet flies along its up axis while atan2 measures from the x axis, hence the 90 degrees:
    // a target straight to the right gives 0 - 90 = -90, one straight above gives 90 - 90 = 0.
    return glm::degrees(std::atan2(d.y, d.x)) - 90.0f;
}

void Bullet::TurnTowards(glm::vec3 point, float rate, float dt) {
    engine::Transform& t = transform();
    glm::vec2 d(point - t.Position());
    if (d.x == 0.0f && d.y == 0.0f) return; // on the point: no heading to turn to
    glm::quat heading = CharacterShooting::AngleToRotation(HeadingTo(t.Position(), point));
    // A rate of 5 with a 0.02 s frame closes a tenth of the remaining angle, so the turn eases off
    // near the heading. The clamp keeps a long frame from overshooting it.
    float f = std::clamp(rate * dt, 0.0f, 1.0f);
    t.SetRotation(glm::slerp(t.Rotation(), heading, f));
}

void Bullet::SpawnEffect(glm::vec3 at) {
    const engine::GameObject* effect = BulletExplo.Get();
    if (!effect) return;
    // Hit sparks come and go all the time: they are pooled like the bullets.
    engine::GameObject* obj = TuNDPool::Spawn(effect, transform().Parent());
    if (!obj) return;
    obj->transform().SetPosition(at);
    obj->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Bullet::EplosionEff(engine::Transform* target) {
    if (IsDestroy || !BulletExplo.IsSet()) return;
    glm::vec3 at = transform().Position();
    // The spark sits halfway between the two centres: a shot at y 2 hitting a target at y 4 shows
    // it at y 3.
    if (target) at = (at + target->Position()) * 0.5f;
    SpawnEffect(at);
}

void Bullet::EplosionEff(glm::vec3 pos) {
    if (IsDestroy || !BulletExplo.IsSet()) return;
    SpawnEffect(pos);
}

void Bullet::Destruction() {
    if (IsDestroy) return;
    // Set before Finish, so another contact or an expiry later in the frame cannot return the
    // object to the pool twice.
    IsDestroy = true;
    Finish();
}

void Bullet::Finish() {
    engine::GameObject* obj = GetGameObject();
    if (!obj || obj->IsDestroying()) return;
    // A reused bullet would drag its old trail along.
    if (_hasTrail)
        engine::Destroy(obj);
    else
        TuNDPool::Despawn(obj);
}

void Bullet::FinishShot() {
    if (!IsThrough) Destruction();
}

// Leaves age, finished flag and split depth alone, so SetInfo has to run first on a pooled bullet.
// The layer is taken again because the side may have changed.
void Bullet::CopyInfo(const Bullet& from, float damage) {
    _damage = damage;
    SetBulletSpeed(from.BulletSpeed, from._bulletAccel, from._bulletMinSpeed, from._bulletMaxSpeed);
    _enemyTarget = from._enemyTarget;
    TakeSideLayer();
}

void Bullet::TakeSideLayer() {
    gameObject().Layer = IsEnemyShot() ? ContactLayers::EnemyShot() : ContactLayers::PlayerShot();
}

// Returns null without a template, with a count below 1, or when the spawned object has no Bullet;
// in that last case the object goes back to the pool.
Bullet* Bullet::SpawnSubBullet(const engine::GameObject* prefab, engine::Sprite* sprite, int count,
                               glm::vec3 pos, glm::quat rot) {
    if (!prefab || count < 1) return nullptr;
    engine::GameObject* obj = TuNDPool::Spawn(prefab, transform().Parent());
    if (!obj) return nullptr;
    obj->transform().SetPosition(pos);
    obj->transform().SetRotation(rot);
    Bullet* sub = obj->GetComponent<Bullet>();
    if (!sub) {
        engine::Log::Error("Bullet '{}': sub-bullet template '{}' has no Bullet", gameObject().Name,
                           prefab->Name);
        TuNDPool::Despawn(obj);
        return nullptr;
    }
    if (engine::SpriteRenderer* subSprite = sub->GetSpriteRenderer()) {
        engine::Sprite* wanted = sprite ? sprite : sub->TemplateSprite();
        if (wanted && subSprite->GetSprite() != wanted) subSprite->SetSprite(wanted);
        if (engine::SpriteRenderer* mine = GetSpriteRenderer()) subSprite->SortingOrder = mine->SortingOrder;
    }
    MainPart* part = WeaponParrent.Get();
    // SetInfo gives the full damage of the part and a split depth of 0, so the share and the depth
    // must be written after it. A part damage of 12 split 6 ways leaves 2 for each.
    sub->SetInfo(part);
    if (part)
        sub->SetDamage(part->GetDamage() / count);
    else
        sub->CopyInfo(*this, _damage / count); // the part has gone: share what this shot carried
    sub->_splitDepth = _splitDepth + 1;
    return sub;
}

void Bullet::SpawnRing(const engine::AssetRef<engine::GameObject>& prefab,
                       const engine::AssetRef<engine::Sprite>& sprite, int count, int baseAngle) {
    if (IsDestroy || count < 1) return;
    // A template splitting into itself (or a ring of rings) stops here rather than multiply.
    if (_splitDepth >= MAX_SPLIT_DEPTH) return;
    const engine::GameObject* subPrefab = prefab.Get();
    if (!subPrefab) return;
    engine::Sprite* subSprite = sprite.IsSet() ? sprite.Get() : nullptr;
    const glm::vec3 at = transform().Position();
    // Whole division leaves any remainder in the last gap: 7 shots from angle 10 stand 51 degrees
    // apart up to 316, then 54 degrees remain to the first.
    const int step = 360 / count;
    for (int i = 0; i < count; ++i)
        SpawnSubBullet(subPrefab, subSprite, count, at,
                       CharacterShooting::AngleToRotation(static_cast<float>(baseAngle + step * i)));
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsDestroy) return; // finished earlier in this frame (removal pending)
    if (IsEnemyShot())
        OnEnemyShotContact(other);
    else if (_enemyTarget == IngameType::ENEMY)
        OnPlayerShotContact(other);
}

void Bullet::OnEnemyShotContact(engine::Collider2D& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.CompareTag("Player")) {
        Player* player = Player::Instance();
        MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
        // Falls back to the touched object when the player has no fighter set.
        if (!fighter) fighter = obj.GetComponent<MainFighter>();
        if (!fighter) return;
        fighter->OnHit(_damage, false);
        EplosionEff(&fighter->transform());
        FinishShot();
    } else if (obj.CompareTag("BulletproofShield")) {
        BulletproofShield* bubble = obj.GetComponent<BulletproofShield>();
        if (!bubble) return;
        bubble->OnHit(_damage, false);
        EplosionEff(transform().Position());
        FinishShot();
    }
}

// Picks the reaction by the tag of what was touched. Once the weapon part is gone, enemies and
// boss parts take no normal damage and show no spark, yet the shot is still used up on them.
void Bullet::OnPlayerShotContact(engine::Collider2D& other) {
    engine::GameObject& obj = other.gameObject();
    MainPart* part = WeaponParrent.Get();
    if (obj.CompareTag("Enemy")) {
        Enemy* enemy = obj.GetComponent<Enemy>();
        if (!enemy) return;
        // The clearing kill does not need the part, unlike the normal hit below.
        if (IsClear && enemy->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL)
            enemy->OnHit(enemy->CurrentHearth + 1, false); // a sure kill
        else if (part)
            enemy->OnHit(_damage, false);
        if (part && enemy->IsInsideCamera()) EplosionEff(&enemy->transform());
        FinishShot();
        if (IsStun && part && !enemy->IsDead)
            enemy->SetStun(part->PartInfo.Value3 + part->PartInfo.IncreaseValue3 * part->PartLevel);
    } else if (obj.CompareTag("EnemyMainPart")) {
        CharacterPart* target = obj.GetComponent<CharacterPart>();
        if (!target) return;
        if (part) target->OnHit(_damage, false);
        if (part && target->IsInsideCamera()) EplosionEff(&target->transform());
        FinishShot();
    } else if (obj.CompareTag("Projectile")) {
        Bullet* shot = obj.GetComponent<Bullet>();
        // Tested before the big-shot case, so a clearing shot removes a big enemy shot whole
        // instead of splitting it.
        if (IsClear && shot && shot->IsEnemyShot()) {
            shot->EplosionEff(&transform());
            shot->Destruction();
        } else if (RocketBullet* rocket = IsClear ? obj.GetComponent<RocketBullet>() : nullptr) {
            rocket->EplosionEff(&transform());
            rocket->Destruction();
        } else if (auto* big = dynamic_cast<BigBullet*>(shot)) {
            // Effect and ring both check IsDestroy, so Destruction must stay last.
            big->EplosionEff(&transform());
            big->SpawnSubButllet();
            big->Destruction();
        }
        // The player's shot flies on.
    } else if (obj.CompareTag("Meteorite")) {
        Meteorite* meteorite = obj.GetComponent<Meteorite>();
        if (!meteorite) return;
        if (IsClear) {
            meteorite->EplosionEff();
            meteorite->Destruction(); // and the clearing shot flies on
            return;
        }
        // Meteorites take damage even when the weapon part is gone.
        meteorite->OnHit(_damage, false);
        EplosionEff(&meteorite->transform());
        FinishShot();
    }
}

// Damage, speed and side are not listed, as they are set at run time by SetInfo or CopyInfo.
void Bullet::Visit(engine::FieldVisitor& v) {
    v.Field("IsGrowSizeBullet", IsGrowSizeBullet);
    v.Field("FromSize", FromSize);
    v.Field("MaxSize", MaxSize);
    v.Field("SpeedGrow", SpeedGrow);
    v.Field("BoxCollider2D", BoxCollider2D);
    v.Field("SpriteRenderer", SpriteRenderer);
    v.Field("BulletExplo", BulletExplo);
    v.Field("TimeAlive", TimeAlive);
    v.Field("IsThrough", IsThrough);
    v.Field("IsClear", IsClear);
    v.Field("IsStun", IsStun);
}
