/*
 * Fires a ring of pooled shots at the moment of death, then hands over to the common enemy death.
 * Destruction calls SpawnButllet, which spaces the directions evenly from a random start and has
 * CreateBullet set up each shot. Side and damage come from the first entry of MainParts, so an
 * enemy without one dies with a warning and no ring.
 */
#include "combat/DeadBulletEnemy.h"

#include "combat/MainPart.h"
#include "combat/TuNDPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/Bullet.h"

SKYVANE_REGISTER_COMPONENT(DeadBulletEnemy);

// The check is needed here as well as in Enemy::Destruction, or a second call would fire a second
// ring.
void DeadBulletEnemy::Destruction() {
    if (IsDead) return;
    // The ring goes off wherever the enemy dies, also off screen.
    SpawnButllet();
    Enemy::Destruction();
}

void DeadBulletEnemy::SpawnButllet() {
    if (BulletNum <= 0) return;
    const int base = engine::Random::Range(0, 360);
    // Whole degrees: 10 shots stand 36 apart, while 7 stand 51 apart and leave 54 for the last
    // gap. The check above keeps zero out of this division.
    const int step = 360 / BulletNum;
    const glm::vec3 pos = transform().Position();
    for (int i = 0; i < BulletNum; ++i) {
        float angle = glm::radians(static_cast<float>(base + step * i));
        CreateBullet(pos, glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void DeadBulletEnemy::CreateBullet(glm::vec3 pos, glm::quat rot) {
    MainPart* part = MainParts.empty() ? nullptr : MainParts[0].Get();
    const engine::GameObject* prefab = BulletPrefab.Get();
    if (!prefab || !part) {
        // Without a weapon part the shot would know neither its side nor its
        // damage.
        engine::Log::Warning("{}: no {} for its death ring", gameObject().Name,
                             prefab ? "weapon part" : "bullet template");
        return;
    }
    engine::GameObject* obj = TuNDPool::Spawn(prefab, transform().Parent());
    if (!obj) return;
    // A reused shot may still lie where it last flew, so both position and rotation are written.
    obj->transform().SetPosition(pos);
    obj->transform().SetRotation(rot);
    if (Bullet* bullet = obj->GetComponent<Bullet>()) {
        // A reused shot may carry another gun's picture: ours, or the template's own.
        if (engine::SpriteRenderer* r = bullet->GetSpriteRenderer()) {
            engine::Sprite* sprite = BulletSprite.Get();
            if (!sprite) sprite = bullet->TemplateSprite();
            if (sprite && r->GetSprite() != sprite) r->SetSprite(sprite);
        }
        bullet->SetInfo(part);
        bullet->SetDamage(part->GetDamage());
    }
}

void DeadBulletEnemy::Visit(engine::FieldVisitor& v) {
    Enemy::Visit(v);
    v.Field("BulletSprite", BulletSprite);
    v.Field("BulletPrefab", BulletPrefab);
    v.Field("BulletNum", BulletNum);
}
