/*
 * Turns one volley into a set of delayed shots. MakeAShot queues a DelayedShot for each bullet of
 * each wave at one muzzle, with its direction from BulletAngle and its wait from BulletDelay;
 * FireShot later makes the real bullet from that record. The angle is fixed when the volley is
 * queued, while the position is read again when the shot leaves.
 */
#include "combat/ConeShooting.h"

#include "combat/Bullet.h"
#include "combat/MainPart.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

SKYVANE_REGISTER_COMPONENT(ConeShooting);

namespace {
// Waves one volley may have (a runaway template value would flood the pool).
constexpr int MAX_WAVES = 50;
} // namespace

void ConeShooting::OnStartShoot() {
    CharacterShooting::OnStartShoot();
    if (!IsRotateParent) return;
    MainPart* part = WeaponParent.Get();
    if (!part) return;
    // The part may be gone before the outward swing ends, so the callback looks it up again and
    // skips the return swing if it is.
    engine::Ref<engine::Transform> swung(&part->transform());
    engine::Tweens::LocalRotate(part->transform(), RECOIL_ANGLE, RECOIL_TIME).OnComplete([swung] {
        if (engine::Transform* t = swung.Get()) engine::Tweens::LocalRotate(*t, 0.0f, RECOIL_TIME);
    });
}

// The half step centres the fan. With Angle 12, n = 3 and a gun at 90, unflipped player bullets
// leave at 78, 90 and 102.
float ConeShooting::BulletAngle(int i, int n, float gunAngle, bool flipped) const {
    const float e = IsEnemyShooting ? 180.0f : 0.0f;
    const float half = n / 2.0f;
    if (flipped) return e + (half - i - 0.5f) * Angle;
    return gunAngle + (i - half + 0.5f) * Angle + e;
}

// With the default delays and no random part, bullet 3 of wave 1 waits 0.04 * 3 + 0.1 = 0.22 s. As
// an arrowhead, five bullets wait 0.08, 0.04, 0, 0.04 and 0.08 s.
float ConeShooting::BulletDelay(int i, int n, int j, float randomPart) const {
    float delay = 0.0f;
    if (IsDelay) delay = (IsRandomDelay ? randomPart : 0.0f) + DelayBullet * i;
    // An arrowhead: the middle bullet first, the outer ones last.
    if (IsArrow) return std::abs(DelayBullet * (n / 2 - i));
    return delay + DelayWave * j;
}

void ConeShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (!gun) return;
    const int n = SafeBulletAmount();
    // Also keeps zero out of the division below, where 20 bullets under a MaxAngle of 180 narrow
    // Angle from 12 to 9.
    if (n <= 0) return;
    // Narrowed for good: a fan never widens again after a crowded volley.
    Angle = std::min(Angle, MaxAngle / n);
    const float z = gun->EulerAngles().z;
    const bool flipped = Flip || IsFlipped(*gun);
    // A NumWave of zero or less queues nothing.
    const int waves = std::clamp(NumWave, 0, MAX_WAVES);
    const glm::vec3 at = gun->Position();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < waves; ++j) {
            float random = (IsDelay && IsRandomDelay) ? engine::Random::Range(0.0f, RANDOM_DELAY) : 0.0f;
            DelayedShot shot;
            shot.Gun = gun;
            shot.GunIndex = indexGun;
            shot.Index = i;
            shot.Angle = BulletAngle(i, n, z, flipped);
            shot.Position = at;
            shot.Sound = indexGun == 0 && i == 0;
            DelayShot(BulletDelay(i, n, j, random), shot);
        }
    }
    if (indexGun == 0 && DelayBullet < SOUND_STREAM_GAP && IsEnemyShooting) PlayShotSound(true);
}

void ConeShooting::FireShot(const DelayedShot& shot) {
    engine::Transform* gun = shot.Gun.Get();
    // A muzzle lost during the delay still fires, from where it stood at the volley.
    const glm::vec3 pos = gun ? gun->Position() : shot.Position;
    float angle = shot.Angle;
    if (gun && gun->LocalScale().y < 0.0f) angle = 180.0f - angle;
    Bullet* bullet = CreateBullet(BulletPrefab.Get(), pos, angle);
    if (!bullet) return;
    if (IsAutoTracking) SetHomingTarget(bullet, FindWeakEnemy(true));
    // A single wave sounds bullet by bullet only when the bullets are spaced widely enough;
    // MakeAShot sounds a denser enemy volley once. Several waves sound on the flagged bullet of
    // each.
    if (NumWave <= 1) {
        if (DelayBullet >= SOUND_STREAM_GAP && IsEnemyShooting) PlayShotSound(true);
    } else if (shot.Sound) {
        PlayShotSound(true);
    }
}

void ConeShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("IsDelay", IsDelay);
    v.Field("IsRandomDelay", IsRandomDelay);
    v.Field("Angle", Angle);
    v.Field("MaxAngle", MaxAngle);
    v.Field("IsRotateParent", IsRotateParent);
    v.Field("IsEnemyShooting", IsEnemyShooting);
    v.Field("NumWave", NumWave);
    v.Field("DelayWave", DelayWave);
    v.Field("DelayBullet", DelayBullet);
    v.Field("Flip", Flip);
    v.Field("IsArrow", IsArrow);
}
