/*
 * Fires a full ring of bullets at once on ActiveShoot, spaced 360 / 12 = 30 degrees apart, with
 * one shot sound.
 */
#include "combat/OrbShooting.h"

#include "combat/Bullet.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

SKYVANE_REGISTER_COMPONENT(OrbShooting);

void OrbShooting::ActiveShoot() {
    PlayShotSound(true);
    const glm::vec3 at = transform().Position();
    for (int k = 0; k < RING_BULLETS; ++k)
        CreateBullet(BulletPrefab.Get(), at, 360.0f / RING_BULLETS * k);
}
