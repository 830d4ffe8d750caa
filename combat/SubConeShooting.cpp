/*
 * Orders a volley of delayed bullets whose angles are worked out up front, then creates each one
 * from wherever its muzzle is by then. MakeAShot has two angle rules, a running zigzag and an even
 * fan for flipped muzzles. FireShot adds mirroring and optional homing.
 */
#include "combat/SubConeShooting.h"

#include "combat/Bullet.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(SubConeShooting);

namespace {
constexpr int MAX_WAVES = 50;
} // namespace

void SubConeShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (!gun) return;
    const int n = SafeBulletAmount();
    const float e = IsEnemyShooting ? 180.0f : 0.0f;
    const float z = gun->EulerAngles().z;
    const bool flipped = Flip || IsFlipped(*gun);
    // Keeps the authored wave count within 0 to MAX_WAVES, which bounds how many shots one call
    // can queue.
    const int waves = std::clamp(NumWave, 0, MAX_WAVES);
    const glm::vec3 at = gun->Position();
    float s = 0.0f;
    float sign = 1.0f;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < waves; ++j) {
            // Out to one side up to the middle bullet, then back.
            if (i == n / 2) sign = -sign;
            // With one wave, n = 5 and Angle = 12, s runs 12, 24, 12, 0, -12: the sign turns at i
            // = 2.
            s += Angle * sign;
            DelayedShot shot;
            shot.Gun = gun;
            shot.GunIndex = indexGun;
            shot.Index = i;
            // The flipped fan ignores s and the muzzle's turn: n = 5 and Angle = 12 give 24, 12,
            // 0, -12, -24 around e.
            shot.Angle = flipped ? e + (n / 2.0f - i - 0.5f) * Angle : e + s + z;
            shot.Position = at;
            shot.Sound = indexGun == 0 && i == 0;
            DelayShot(DelayBullet * i + DelayWave * j, shot);
        }
    }
    if (indexGun == 0 && IsEnemyShooting && n > 0) PlayShotSound(true);
}

void SubConeShooting::FireShot(const DelayedShot& shot) {
    engine::Transform* gun = shot.Gun.Get();
    // The muzzle's current position wins, so later bullets follow a moving ship; the stored point
    // serves when the muzzle has gone.
    const glm::vec3 pos = gun ? gun->Position() : shot.Position;
    float angle = shot.Angle;
    // A negative y scale mirrors the muzzle, so the angle is mirrored too: 30 becomes 150.
    if (gun && gun->LocalScale().y < 0.0f) angle = 180.0f - angle;
    Bullet* bullet = CreateBullet(BulletPrefab.Get(), pos, angle);
    if (bullet && IsAutoTracking) SetHomingTarget(bullet, FindWeakEnemy(true));
}

void SubConeShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("IsDelay", IsDelay);
    v.Field("Angle", Angle);
    v.Field("IsEnemyShooting", IsEnemyShooting);
    v.Field("NumWave", NumWave);
    v.Field("DelayWave", DelayWave);
    v.Field("DelayBullet", DelayBullet);
    v.Field("Flip", Flip);
}
