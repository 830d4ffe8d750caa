/*
 * Fires a stream in two steps: MakeAShot queues one DelayedShot per bullet, and FireShot turns
 * each into a bullet when its turn comes.
 */
#include "combat/EnemyStraightShooting.h"

#include "combat/Bullet.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

SKYVANE_REGISTER_COMPONENT(EnemyStraightShooting);

// An emitter at 0 degrees with a muzzle turned by 15 gives 195.
float EnemyStraightShooting::StreamAngle(const engine::Transform& gun) const {
    // Down the emitter's facing, turned by the muzzle's own angle.
    return transform().EulerAngles().z + 180.0f + gun.LocalEulerAngles().z;
}

void EnemyStraightShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (!gun) return;
    const int n = SafeBulletAmount();
    // A stream with gaps shorter than SOUND_STREAM_GAP sounds once here; a slower one sounds per
    // bullet in FireShot. Only gun 0 is heard.
    if (indexGun == 0 && n > 0 && TimeDelay < SOUND_STREAM_GAP) PlayShotSound(false);
    for (int i = 0; i < n; ++i) {
        DelayedShot shot;
        shot.Gun = gun;
        shot.GunIndex = indexGun;
        shot.Index = i;
        shot.Angle = StreamAngle(*gun);
        shot.Position = gun->Position();
        shot.Sound = indexGun == 0;
        // Three bullets with a TimeDelay of 0.1 get delays of 0, 0.1 and 0.2 s.
        DelayShot(TimeDelay * i, shot);
    }
}

void EnemyStraightShooting::FireShot(const DelayedShot& shot) {
    float angle = shot.Angle;
    glm::vec3 pos = shot.Position;
    if (!IsStraight) {
        // If the muzzle is gone by now, the queued angle and place still serve.
        if (engine::Transform* gun = shot.Gun.Get()) {
            angle = StreamAngle(*gun);
            pos = gun->Position();
        }
    }
    if (RandomAngle) {
        // Integer halving: 30 scatters within 15 degrees either side, while 1 gives 0 and no
        // scatter.
        const int half = MaxAngle / 2;
        if (half > 0) angle += static_cast<float>(engine::Random::Range(-half, half));
    }
    Bullet* bullet = CreateBullet(BulletPrefab.Get(), pos, angle);
    if (bullet && TimeDelay >= SOUND_STREAM_GAP && shot.Sound) PlayShotSound(false);
}

void EnemyStraightShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("TimeDelay", TimeDelay);
    v.Field("RandomAngle", RandomAngle);
    v.Field("MaxAngle", MaxAngle);
    v.Field("IsStraight", IsStraight);
}
