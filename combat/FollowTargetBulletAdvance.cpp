/*
 * Adds area damage to the end of a homing shot, dealt before the base class finishes the bullet.
 */
#include "combat/FollowTargetBulletAdvance.h"

#include "combat/CharacterShooting.h"
#include "combat/IngameObject.h"
#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(FollowTargetBulletAdvance);

void FollowTargetBulletAdvance::Destruction() {
    // No splash once IsDestroy is set or when the weapon part has gone, since the damage is read
    // from that part.
    if (!IsDestroy) {
        if (MainPart* part = WeaponParrent.Get()) {
            CharacterShooting::FindNearEnemy(glm::vec2(transform().Position()), SPLASH_RADIUS, _near);
            const float damage = part->GetDamage();
            for (IngameObject* enemy : _near)
                enemy->OnHit(damage, OtherHit.Get());
            // Drops the raw enemy pointers but keeps the capacity for the next splash.
            _near.clear();
        }
    }
    FollowTargetBullet::Destruction();
}

void FollowTargetBulletAdvance::Visit(engine::FieldVisitor& v) {
    FollowTargetBullet::Visit(v);
    v.Field("OtherHit", OtherHit);
}
