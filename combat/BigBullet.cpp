/*
 * Gives an enemy shot a ring of smaller shots, which Destruction does not release itself: Bullet's
 * contact code calls SpawnSubButllet first and Destruction second, since SpawnRing does nothing
 * once the shot is finished.
 */
#include "combat/BigBullet.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"

SKYVANE_REGISTER_COMPONENT(BigBullet);

void BigBullet::Destruction() {
    EnemyStraightBullet::Destruction();
}

void BigBullet::SpawnSubButllet() {
    SpawnRing(SubBulletPrefab, SubBulletSprite, SubBulletNum, engine::Random::Range(0, 360));
}

Bullet* BigBullet::CreateBullet(glm::vec3 pos, glm::quat rot) {
    return SpawnSubBullet(SubBulletPrefab.Get(), SubBulletSprite.IsSet() ? SubBulletSprite.Get() : nullptr,
                          SubBulletNum, pos, rot);
}

void BigBullet::Visit(engine::FieldVisitor& v) {
    EnemyStraightBullet::Visit(v);
    v.Field("SubBulletSprite", SubBulletSprite);
    v.Field("SubBulletPrefab", SubBulletPrefab);
    v.Field("SubBulletNum", SubBulletNum);
}
