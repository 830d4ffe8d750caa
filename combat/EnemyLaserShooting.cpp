/*
 * Hands a gun's warning and firing steps on to the lasers in its list, skipping references that no
 * longer resolve.
 */
#include "combat/EnemyLaserShooting.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/EnemyLaser.h"
#include "engine/ComponentRegistry.h"

SKYVANE_REGISTER_COMPONENT(EnemyLaserShooting);

void EnemyLaserShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("EnemyLasers", EnemyLasers);
}

void EnemyLaserShooting::OnPrepare() {
    // Passing false keeps the lasers quiet when they turn opaque; OnStartShoot plays the one sound
    // for the whole group.
    for (auto& ref : EnemyLasers)
        if (EnemyLaser* laser = ref.Get()) laser->OnPrepare(false);
}

void EnemyLaserShooting::OnStartShoot() {
    CharacterShooting::OnStartShoot();
    if (::AudioController* audio = GameController::AudioController.Get())
        audio->PlayOneShot(EnemyLaser::LASER_SOUND);
    for (auto& ref : EnemyLasers)
        if (EnemyLaser* laser = ref.Get()) laser->OnShoot();
}
