/*
 * Spreads a salvo over time and gives each rocket its target as it leaves. MakeAShot queues the
 * rockets with their delays; FireShot scatters the launch point and heading, then goes one of two
 * ways on MainFighterTarget. The target and, for the player's rockets, the template are chosen at
 * launch, so a change between queueing and firing counts.
 */
#include "combat/RocketShooting.h"

#include "combat/Bullet.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

SKYVANE_REGISTER_COMPONENT(RocketShooting);

namespace {
// Wing ship 0 fires splash rockets from this level on.
constexpr int ADVANCE_WING_ID = 0;
constexpr int ADVANCE_LEVEL = 10;
} // namespace

const engine::GameObject* RocketShooting::CurrentRocketTemplate() const {
    MainPart* part = WeaponParent.Get();
    // All four conditions must hold: a SUB part with Id 0 at level 9 still gets the plain rocket,
    // and so does one at level 10 whose splash template is not set.
    if (part && part->PartInfo.PartType == PartType::SUB && part->PartInfo.Id == ADVANCE_WING_ID &&
        part->PartLevel >= ADVANCE_LEVEL && RocketBulletAdvance.IsSet())
        return RocketBulletAdvance.Get();
    return RocketBullet.Get();
}

void RocketShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (!gun) return;
    const int n = SafeBulletAmount();
    for (int i = 0; i < n; ++i) {
        DelayedShot shot;
        shot.Gun = gun;
        shot.GunIndex = indexGun;
        shot.Index = i;
        // Kept so that a rocket whose muzzle is gone by launch time can still start from where the
        // muzzle was.
        shot.Position = gun->Position();
        shot.Sound = indexGun == 0;
        // With steps of 0.1, a spread of 0.03 and DelayGun 0.05, the third rocket of the second
        // muzzle waits 0.2 + 0.05 seconds, give or take 0.03.
        float delay = DeltaDelayBullet * i + engine::Random::Range(-RandomDelayBullet, RandomDelayBullet) +
                      DelayGun * indexGun;
        DelayShot(delay, shot);
    }
}

void RocketShooting::FireShot(const DelayedShot& shot) {
    engine::Transform* gun = shot.Gun.Get();
    glm::vec3 pos = gun ? gun->Position() : shot.Position;
    pos.x += engine::Random::Range(-LAUNCH_SCATTER, LAUNCH_SCATTER);
    pos.y += engine::Random::Range(-LAUNCH_SCATTER, LAUNCH_SCATTER);
    float angle = static_cast<float>(engine::Random::Range(-30, 30));
    if (!BeginReverse) angle -= 180.0f;
    if (MainFighterTarget) {
        Bullet* rocket = CreateBullet(RocketBullet.Get(), pos, angle);
        if (!rocket) return;
        Player* player = Player::Instance();
        // Without a player or a fighter the rocket is still launched, with a null target.
        SetHomingTarget(rocket, player ? player->MainFighter.Get() : nullptr);
        if (shot.Sound) PlayShotSound(true);
        return;
    }
    // The player's rockets start backwards and turn onto the target taken now.
    IngameObject* target = FindWeakEnemy(false);
    // The extra half turn reverses what BeginReverse means for an enemy's rockets. A draw of 10
    // leaves here at -170 with BeginReverse on; with it off it becomes -170 above and -350 here,
    // the same heading as 10.
    Bullet* rocket = CreateBullet(CurrentRocketTemplate(), pos, angle - 180.0f);
    if (rocket) SetHomingTarget(rocket, target);
}

void RocketShooting::Visit(engine::FieldVisitor& v) {
    CharacterShooting::Visit(v);
    v.Field("RocketBullet", RocketBullet);
    v.Field("RocketBulletAdvance", RocketBulletAdvance);
    v.Field("MainFighterTarget", MainFighterTarget);
    v.Field("BeginReverse", BeginReverse);
    v.Field("DeltaDelayBullet", DeltaDelayBullet);
    v.Field("RandomDelayBullet", RandomDelayBullet);
    v.Field("DelayGun", DelayGun);
}
