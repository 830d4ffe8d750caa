/*
 * Adds a ring of smaller shots to a straight shot's impact when its part qualifies, then runs the
 * straight shot's own impact handling.
 */
#include "combat/ExploBullet.h"

#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(ExploBullet);

// A SUB part with id 1 passes at level 10 and fails at level 9; a bullet whose part is gone never
// splits.
bool ExploBullet::CanSplit() const {
    MainPart* part = WeaponParrent.Get();
    return part && part->PartInfo.PartType == PartType::SUB && part->PartInfo.Id == WING_ID &&
           part->PartLevel >= MIN_LEVEL;
}

void ExploBullet::EplosionEff(engine::Transform* target) {
    if (CanSplit()) SpawnSubButllet();
    StraightBullet::EplosionEff(target);
}

void ExploBullet::SpawnSubButllet() {
    SpawnRing(SubBulletPrefab, SubBulletSprite, SubBulletNum, static_cast<int>(BASE_ANGLE));
}

Bullet* ExploBullet::CreateBullet(glm::vec3 pos, glm::quat rot) {
    // An unset sprite is passed on as null.
    return SpawnSubBullet(SubBulletPrefab.Get(), SubBulletSprite.IsSet() ? SubBulletSprite.Get() : nullptr,
                          SubBulletNum, pos, rot);
}

void ExploBullet::Visit(engine::FieldVisitor& v) {
    StraightBullet::Visit(v);
    v.Field("SubBulletSprite", SubBulletSprite);
    v.Field("SubBulletPrefab", SubBulletPrefab);
    v.Field("SubBulletNum", SubBulletNum);
}
