/*
 * Turns one trigger pull on a muzzle into a set of delayed shots, then creates a bullet as each
 * falls due. MakeAShot fixes angle, start point and sound flag when ordering; FireShot later
 * decides whether to use that point or the muzzle's current one. Both read TimeDelay to settle
 * which of them plays the enemy's shot sound.
 */
#include "combat/SphereShooting.h"

#include "combat/Bullet.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(SphereShooting);

float SphereShooting::RadialAngle(glm::vec2 offset) {
    if (offset.x == 0.0f && offset.y == 0.0f) return 0.0f; // a muzzle on the emitter has no outward
    // atan(dy/dx) turned so 0 is up: right of the emitter -90, left +90.
    float a = glm::degrees(std::atan(offset.y / offset.x));
    // atan covers only -90 to 90, so the sign of x picks the half: (1, 1) gives 45 - 90 = -45,
    // (-1, 1) gives -45 + 90 = 45.
    return offset.x >= 0.0f ? a - 90.0f : a + 90.0f;
}

void SphereShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (!gun) return;
    if (DelayFolowFirerate) TimeDelay = GetFireRate() / 10.0f;
    const int n = SafeBulletAmount();
    // Drawn once per muzzle, so all bullets of a random burst share one direction and DeltaDegree
    // has no effect on them.
    const float random = RandomAngle ? static_cast<float>(engine::Random::Range(-210, -120)) : 0.0f;
    const glm::vec3 at = gun->Position();
    const glm::vec3 centre = transform().Position();
    const float radial = RadialAngle(glm::vec2(at - centre));
    const int orbShots = std::clamp(NumBulletOrb, 0, MAX_BULLETS);
    for (int i = 0; i < n; ++i) {
        DelayedShot shot;
        shot.Gun = gun;
        shot.GunIndex = indexGun;
        shot.Index = i;
        shot.Position = at;
        if (IsOrb) {
            // With n = 4 the directions are 0, 90, 180 and 270; each gets orbShots bullets,
            // TimeDelay apart.
            shot.Angle = 360.0f / n * i;
            shot.Sound = i == 0;
            for (int k = 0; k < orbShots; ++k)
                DelayShot(TimeDelay * k, shot);
        } else {
            shot.Angle = RandomAngle ? random : radial + DeltaDegree * i;
            shot.Sound = indexGun == 0;
            DelayShot(TimeDelay * i + DelayGun * indexGun, shot);
        }
    }
    // A short TimeDelay gets at most one sound per volley, here; from SOUND_STREAM_GAP up,
    // FireShot sounds the flagged bullets instead.
    if (indexGun == 0 && n > 0 && TimeDelay < SOUND_STREAM_GAP && !OwnerIsPlayer() &&
        GetFireRate() > SOUND_MIN_INTERVAL)
        PlayShotSound(false);
}

void SphereShooting::FireShot(const DelayedShot& shot) {
    engine::Transform* gun = shot.Gun.Get();
    const glm::vec3 pos = (IsStraight || !gun) ? shot.Position : gun->Position();
    Bullet* bullet = CreateBullet(BulletPrefab.Get(), pos, shot.Angle);
    if (bullet && TimeDelay >= SOUND_STREAM_GAP && shot.Sound && !OwnerIsPlayer()) PlayShotSound(false);
}

void SphereShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("RandomAngle", RandomAngle);
    v.Field("TimeDelay", TimeDelay);
    v.Field("DelayFolowFirerate", DelayFolowFirerate);
    v.Field("IsStraight", IsStraight);
    v.Field("DeltaDegree", DeltaDegree);
    v.Field("IsOrb", IsOrb);
    v.Field("NumBulletOrb", NumBulletOrb);
    v.Field("DelayGun", DelayGun);
}
