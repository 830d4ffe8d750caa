/*
 * Fires a volley of rockets after a laser aim and kicks the gun with every launch. MakeAShot
 * lights the laser and queues the shots without an angle; each then passes through FireShot twice,
 * first to fix its heading and then to launch. Setup must run first, as it stores the rest height
 * that Update lifts the gun from. FireShot and Update share _kickAt, where a negative value means
 * no kick is running.
 */
#include "combat/RocketLaserShooting.h"

#include "combat/Bullet.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

#include <cmath>

SKYVANE_REGISTER_COMPONENT(RocketLaserShooting);

void RocketLaserShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("Gun", Gun);
    v.Field("Laser", Laser);
    v.Field("DelayBullet", DelayBullet);
    // Setup overwrites this whenever Gun is present.
    v.Field("OrigilGunPos", OrigilGunPos);
}

// Degrees, with 0 straight up and positive turning left: (1, 1) gives 45 - 90 = -45, and (-1, 1)
// gives -45 + 90 = 45.
float RocketLaserShooting::OutwardAngle(glm::vec2 offset) {
    // 0/0 would be NaN, which FireShot reads as not yet aimed.
    if (offset.x == 0.0f && offset.y == 0.0f) return 0.0f; // a muzzle on the emitter: straight up
    const float a = glm::degrees(std::atan(offset.y / offset.x));
    return offset.x >= 0.0f && offset.y != 0.0f ? a - 90.0f : a + 90.0f;
}

void RocketLaserShooting::Setup(MainPart* weaponParent, Character* characterParent) {
    CharacterShooting::Setup(weaponParent, characterParent);
    if (engine::GameObject* gun = Gun.Get()) OrigilGunPos = glm::vec2(gun->transform().LocalPosition());
    if (engine::GameObject* laser = Laser.Get()) laser->SetActive(false);
    _kickAt = -1;
}

// With 3 rockets, all wait AIM_TIME, then leave 0, 1 and 2 times DelayBullet later.
void RocketLaserShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (!gun) return;
    if (engine::GameObject* laser = Laser.Get()) laser->SetActive(true);
    const int n = SafeBulletAmount();
    for (int i = 0; i < n; ++i) {
        DelayedShot shot;
        shot.Gun = gun;
        shot.GunIndex = indexGun;
        shot.Index = i;
        shot.Sound = i == n - 1; // marks the last rocket of the muzzle
        shot.Angle = NOT_AIMED;
        DelayShot(AIM_TIME, shot);
    }
}

void RocketLaserShooting::FireShot(const DelayedShot& shot) {
    engine::Transform* gun = shot.Gun.Get();
    if (!gun) return;
    if (std::isnan(shot.Angle)) {
        // The aim is over: each rocket's heading is fixed now, whatever the battery does while
        // the rockets leave one after another.
        DelayedShot aimed = shot;
        // Read when the aim ends, so a muzzle that moved during the aim counts from its new place.
        aimed.Angle = OutwardAngle(glm::vec2(gun->Position() - transform().Position()));
        if (shot.Index <= 0)
            FireShot(aimed);
        else
            DelayShot(DelayBullet * static_cast<float>(shot.Index), aimed);
        return;
    }
    _kickAt = engine::Time::time(); // a new kick replaces the running one
    const glm::vec3 at = gun->Position();
    const float angle = shot.Angle + static_cast<float>(engine::Random::Range(-2, 2));
    Bullet* bullet = CreateBullet(BulletPrefab.Get(), at, angle);
    if (bullet && IsAutoTracking) SetHomingTarget(bullet, FindWeakEnemy(true));
    // Only the last rocket carries this flag, so the laser stays lit until the volley is out.
    if (shot.Sound)
        if (engine::GameObject* laser = Laser.Get()) laser->SetActive(false);
    PlayShotSound(true);
}

void RocketLaserShooting::Update() {
    CharacterShooting::Update();
    if (_kickAt < 0) return;
    engine::GameObject* gun = Gun.Get();
    if (!gun) {
        _kickAt = -1;
        return;
    }
    const float t = static_cast<float>(engine::Time::time() - _kickAt);
    // The lift climbs to KICK over one KICK_TIME and falls back over the next, so it is half of
    // KICK at both 0.5 and 1.5 KICK_TIME.
    float lift = 0.0f;
    if (t < KICK_TIME)
        lift = KICK * t / KICK_TIME;
    else if (t < 2 * KICK_TIME)
        lift = KICK * (2 * KICK_TIME - t) / KICK_TIME;
    else
        _kickAt = -1; // back at rest
    // Only y is driven. On the closing frame lift is 0, which puts the gun exactly back at its
    // rest height.
    const glm::vec3 p = gun->transform().LocalPosition();
    gun->transform().SetLocalPosition({p.x, OrigilGunPos.y + lift, p.z});
}
