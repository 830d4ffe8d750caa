// Projectiles: flight rules, contacts by tag and side, clearing, stunning, piercing and splitting
// shots, splash, homing without a target, pooled finishing and the bomb rocket.
#include "WeaponFixture.h"
#include "combat/AutoExploBullet.h"
#include "combat/BigBullet.h"
#include "combat/BulletproofShield.h"
#include "combat/ConeShooting.h"
#include "combat/EnemyStraightBullet.h"
#include "combat/ExploBullet.h"
#include "combat/FollowTargetBullet.h"
#include "combat/FollowTargetBullet2.h"
#include "combat/FollowTargetBulletAdvance.h"
#include "combat/Meteorite.h"
#include "combat/PoolMember.h"
#include "combat/ReturnBullet.h"
#include "combat/RocketBullet.h"
#include "combat/StraightBullet.h"
#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"

using namespace weapontest;

namespace {

// Each test starts from the same field, one frame old. What must reach a shot through its template
// or gun is set before Shoot; what concerns a single shot is set on the returned object, so that
// later shots from the same template do not get it.
struct Bullets : WeaponField {
    StraightBullet* shot = nullptr;           // a player's shot template
    EnemyStraightBullet* enemyShot = nullptr; // an enemy's shot template
    MainPart* gun = nullptr;                  // the fighter's gun: 10 damage, speed 5
    MainPart* enemyGun = nullptr;             // an enemy's gun: 30 damage
    // Holds enemyGun, so destroying the gunner's object takes the gun away too; the test of shots
    // that outlive their gun depends on that.
    Enemy* gunner = nullptr;

    void SetUp() override {
        WeaponField::SetUp();
        shot = BulletTemplate<StraightBullet>("Shot", 0.08f);
        enemyShot = BulletTemplate<EnemyStraightBullet>("EnemyShot", 0.08f);
        gun = FighterGun(Weapon(IngameType::ENEMY, 1, 1.0f, 10, 5.0f));
        gunner = MakeEnemy({3, 5, 0}, CharacterType::ENEMY_MEDIUM, 1000);
        // The last argument is the shot speed, 0 here, so an enemy shot gets no speed from this
        // gun. A test that needs one to travel sets BulletSpeed on the shot itself.
        enemyGun = MakeGun(gunner->gameObject(), Weapon(IngameType::MAIN_FIGHTER, 1, 100.0f, 30, 0.0f));
        gunner->SetLevel(0);
        Step();
    }
    static bool Parked(const engine::Component& c) { return !c.GetGameObject()->ActiveSelf(); }
    // Accepts both endings of a shot: parked inactive in its pool, or marked for removal. The
    // component must still exist when this is called, so tests whose object may be freed during a
    // step keep an engine::Ref and check that instead.
    static bool Gone(const engine::Component& c) {
        return !c.GetGameObject()->ActiveSelf() || c.GetGameObject()->IsDestroying();
    }
};

TEST_F(Bullets, ClearingShotRemovesEnemyShotsAndFliesOn) {
    auto* clearing = Shoot<StraightBullet>(&shot->gameObject(), gun, {0, 0, 0});
    clearing->IsClear = true;
    // A heading of 0 points up and 180 points down, so the two shots face each other in the lane x
    // = 0.
    auto* incoming = Shoot<EnemyStraightBullet>(&enemyShot->gameObject(), enemyGun, {0, 1, 0}, 180);
    Step(30);
    EXPECT_TRUE(Parked(*incoming));
    // The finished mark is kept apart from the object's inactive state, so both are checked; a
    // reused shot must have it cleared again.
    EXPECT_TRUE(incoming->IsDestroy);
    EXPECT_FALSE(Gone(*clearing));
    // At speed 5, 30 frames (half a second) cover 2.5 units. Being above 2 shows that the shot
    // went on past the contact near y = 1.
    EXPECT_GT(clearing->transform().Position().y, 2.0f);

    // An ordinary shot passes enemy shots by.
    auto* plain = Shoot<StraightBullet>(&shot->gameObject(), gun, {1, 0, 0});
    // The second pair uses the lane x = 1, because the clearing shot is still flying along x = 0
    // and would remove this enemy shot as well.
    auto* other = Shoot<EnemyStraightBullet>(&enemyShot->gameObject(), enemyGun, {1, 1, 0}, 180);
    Step(30);
    EXPECT_FALSE(Gone(*plain));
    EXPECT_FALSE(Gone(*other));
}

// A single contact replaces the big shot with three small ones that share its damage. The player's
// shot survives although the test sets neither IsClear nor IsThrough on it.
TEST_F(Bullets, BigEnemyShotBreaksIntoThirdsAndTheShotFliesOn) {
    auto* small = BulletTemplate<EnemyStraightBullet>("Small", 0.05f);
    auto* bigTemplate = BulletTemplate<BigBullet>("Big", 0.2f);
    bigTemplate->SubBulletPrefab.Set(&small->gameObject(), "Small");
    auto* big = Shoot<BigBullet>(&bigTemplate->gameObject(), enemyGun, {0, 1, 0}, 180);
    // Starts 0.15 below the big shot's centre, close enough for one frame to bring the contact, so
    // the pieces are looked at before they have flown far.
    auto* player = Shoot<StraightBullet>(&shot->gameObject(), gun, {0, 0.85f, 0});
    Step();
    EXPECT_TRUE(Gone(*big));
    EXPECT_FALSE(Gone(*player));
    std::vector<float> angles;
    for (Bullet* b : Flying()) {
        if (b == player) continue;
        // The pieces must come from SubBulletPrefab. If they were big shots themselves, each would
        // break up again on its next contact.
        EXPECT_EQ(dynamic_cast<BigBullet*>(b), nullptr);
        EXPECT_FLOAT_EQ(b->GetDamage(), 10.0f); // 30 / 3
        EXPECT_TRUE(b->IsEnemyShot());
        angles.push_back(AngleOf(b->transform()));
    }
    ASSERT_EQ(angles.size(), 3u);
    // Only the spacing is fixed, not where the first piece points, so the angles are sorted and
    // their differences compared. Two gaps of 120 leave 120 for the one that wraps past 360.
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[1] - angles[0], 120.0f, 0.01f);
    EXPECT_NEAR(angles[2] - angles[1], 120.0f, 0.01f);
}

TEST_F(Bullets, HugeWingShotBurstsOnlyOnWingOneFromLevelTen) {
    auto* shard = BulletTemplate<StraightBullet>("Shard", 0.03f);
    auto* huge = BulletTemplate<ExploBullet>("Huge", 0.15f);
    huge->SubBulletPrefab.Set(&shard->gameObject(), "Shard");
    // With a speed of 0.01 the shot practically stays where it is placed, on top of its target, so
    // the contact comes in the next frame.
    PartInfo info = Weapon(IngameType::ENEMY, 1, 1.0f, 40, 0.01f);
    info.PartType = PartType::SUB;
    info.Id = 1;
    MainPart* wing = FighterGun(info);
    // Levels 9 and 10 stand on either side of the limit: the shot ends on the enemy at both, but
    // leaves shards behind only at 10.
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        wing->PartLevel = level;
        Enemy* target = MakeEnemy({-2, 2, 0}, CharacterType::ENEMY_MEDIUM, 1000);
        target->SetLevel(0);
        Step();
        auto* bullet = Shoot<ExploBullet>(&huge->gameObject(), wing, {-2, 2, 0});
        Step();
        EXPECT_TRUE(Gone(*bullet));
        std::vector<float> angles = FlyingAngles();
        if (level == 9) {
            EXPECT_TRUE(angles.empty());
        } else {
            // Four shards fly out along the diagonals: i = 0 to 3 gives 45, 135, 225 and 315
            // degrees. Each carries a quarter of the wing's damage, read from the gun so that the
            // check holds whatever the level adds.
            ASSERT_EQ(angles.size(), 4u);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(angles[i], 45.0f + 90.0f * i, 0.01f);
            for (Bullet* b : Flying())
                EXPECT_FLOAT_EQ(b->GetDamage(), wing->GetDamage() / 4);
        }
        // The target and the remaining shots are cleared before the next level, otherwise they
        // would be counted in its Flying list or stop its shot.
        engine::Destroy(target->GetGameObject());
        for (Bullet* b : Flying())
            b->Destruction();
        Step();
    }
}

// Each enemy loses exactly 10, one hit, although the shot needs several frames to pass through it.
TEST_F(Bullets, PiercingShotHitsEveryEnemyAndEndsOnlyByAge) {
    std::vector<Enemy*> column;
    for (float y : {1.0f, 2.0f, 3.0f}) {
        column.push_back(MakeEnemy({-1, y, 0}, CharacterType::ENEMY_MEDIUM, 100));
        column.back()->SetLevel(0);
    }
    Step();
    auto* piercing = Shoot<StraightBullet>(&shot->gameObject(), gun, {-1, 0, 0});
    piercing->IsThrough = true;
    // 1.2 s is 72 frames. After 60 frames the shot has covered 5 units, beyond the last enemy at y
    // = 3, and still flies; after 80 its time is over.
    piercing->TimeAlive = 1.2f;
    Step(60);
    for (Enemy* e : column)
        EXPECT_FLOAT_EQ(e->CurrentHearth, 90.0f);
    EXPECT_FALSE(Gone(*piercing));
    Step(20);
    EXPECT_TRUE(Gone(*piercing));

    // Without it the first enemy stops the shot.
    auto* stopped = Shoot<StraightBullet>(&shot->gameObject(), gun, {-1, 0, 0});
    // The pool may hand back the very shot that pierced above, so the flag is set outright instead
    // of relying on what a reused shot keeps.
    stopped->IsThrough = false;
    Step(60);
    EXPECT_TRUE(Gone(*stopped));
    // The first enemy is now hit for the second time, 100 - 10 - 10 = 80, while the one behind it
    // keeps its 90.
    EXPECT_FLOAT_EQ(column[0]->CurrentHearth, 80.0f);
    EXPECT_FLOAT_EQ(column[1]->CurrentHearth, 90.0f);
}

TEST_F(Bullets, StunningShotStopsTheEnemyForItsTimeEvenWhenPiercing) {
    shot->IsStun = true;
    // A piercing shot does not end on the enemy, so the stun has to come from the contact itself
    // and not from the end of the shot.
    shot->IsThrough = true;
    gun->PartInfo.Value3 = 1.0f;
    gun->PartInfo.IncreaseValue3 = 0.25f;
    gun->PartLevel = 4; // 1 + 0.25 x 4 = 2 s
    Enemy* target = MakeEnemy({1, 1, 0}, CharacterType::ENEMY_MEDIUM, 1000);
    target->SetLevel(0);
    Step();
    Shoot<StraightBullet>(&shot->gameObject(), gun, {1, 0.6f, 0});
    Step(2);
    EXPECT_FALSE(target->IsShoot);
    // 102 frames are 1.7 s, still inside the 2 s stun; the 30 that follow bring it to 2.2 s, when
    // the enemy may shoot again.
    Step(100);
    EXPECT_FALSE(target->IsShoot);
    Step(30);
    EXPECT_TRUE(target->IsShoot);
}

TEST_F(Bullets, BoomerangTurnsBackAfterAQuarterOfItsLife) {
    auto* boomerangTemplate = BulletTemplate<ReturnBullet>("Boomerang");
    // A quarter of 3 s is 0.75 s, or 45 frames. The whole life is 180 frames, so the shot is still
    // flying through the 90 recorded below.
    boomerangTemplate->TimeAlive = 3;
    gun->PartInfo.BulletSpeed = 1;
    auto* boomerang = Shoot<ReturnBullet>(&boomerangTemplate->gameObject(), gun, {2, -4, 0});
    std::vector<float> ys;
    for (int f = 0; f < 90; ++f) {
        Step();
        ys.push_back(boomerang->transform().Position().y);
    }
    // Out until 0.75 s (frame 45), then back.
    EXPECT_GT(ys[40], ys[30]);
    EXPECT_LT(ys[60], ys[50]);
    size_t top = std::max_element(ys.begin(), ys.end()) - ys.begin();
    // ys[i] is the height after i + 1 frames, so the turn after frame 45 shows up at index 44. The
    // tolerance leaves room for one frame either way.
    EXPECT_NEAR(static_cast<float>(top), 44.0f, 1.5f);
}

TEST_F(Bullets, SplashHitsNonBossEnemiesWithinItsRadius) {
    auto* rocketTemplate = BulletTemplate<FollowTargetBulletAdvance>("Splash");
    // The splash must reach an enemy centred 1.2 away and spare one at 1.4, which pins its limit
    // between the two.
    Enemy* near = MakeEnemy({1.2f, 0, 0}, CharacterType::ENEMY_MEDIUM, 100);
    Enemy* far = MakeEnemy({-1.4f, 0, 0}, CharacterType::ENEMY_MEDIUM, 100);
    // The boss is the nearest of the three, so its distance cannot be what spares it.
    Enemy* boss = MakeEnemy({0, 0.5f, 0}, CharacterType::ENEMY_BOSS, 100);
    for (Enemy* e : {near, far, boss})
        e->SetLevel(0);
    fighter->transform().SetPosition({0, -4, 0});
    Step();
    auto* rocket = Shoot<FollowTargetBulletAdvance>(&rocketTemplate->gameObject(), gun, {0, 0, 0});
    // Ended by hand with no frame run since the shot was made, so the damage comes from the splash
    // and not from a contact.
    rocket->Destruction();
    EXPECT_FLOAT_EQ(near->CurrentHearth, 90.0f);
    EXPECT_FLOAT_EQ(far->CurrentHearth, 100.0f);
    EXPECT_FLOAT_EQ(boss->CurrentHearth, 100.0f);
    rocket->Destruction(); // finished already: no second splash
    EXPECT_FLOAT_EQ(near->CurrentHearth, 90.0f);
}

TEST_F(Bullets, HomingShotWithoutATargetFliesOnOrHeadsForTheTop) {
    auto* homingTemplate = BulletTemplate<FollowTargetBullet>("Homing");
    auto* steeredTemplate = BulletTemplate<FollowTargetBullet2>("Steered");
    // Ten seconds of life, far more than the 120 frames stepped below, so that age does not end
    // the shots while they turn.
    homingTemplate->TimeAlive = steeredTemplate->TimeAlive = 10;
    gun->PartInfo.BulletSpeed = 0.5f;
    Enemy* prey = MakeEnemy({2, 3, 0});
    prey->SetLevel(0);
    Step();
    auto* seeker = Shoot<FollowTargetBullet>(&homingTemplate->gameObject(), gun, {-2, 0, 0}, -90);
    auto* straight = Shoot<FollowTargetBullet>(&homingTemplate->gameObject(), gun, {-2, -1, 0}, -90);
    auto* steered = Shoot<FollowTargetBullet2>(&steeredTemplate->gameObject(), gun, {-2, -2, 0}, -90);
    // With IsDirection set, a shot that loses its target keeps its heading. Without it, the seeker
    // turns towards the point (0, 10), above the field. FollowTargetBullet2 keeps its heading
    // without needing the flag.
    straight->IsDirection = true;
    seeker->Target = prey;
    straight->Target = prey;
    steered->Target = prey;
    engine::Destroy(prey->GetGameObject()); // dies before any of them turns
    Step(120);
    // The wanted heading changes as the shot moves, so it is worked out from where the seeker is
    // now, with 2 degrees of slack.
    EXPECT_NEAR(AngleOf(seeker->transform()),
                Norm(Bullet::HeadingTo(seeker->transform().Position(), {0, 10, 0})), 2.0f);
    // 270 is the starting heading of -90 brought into the range from 0 to 360: the shot has not
    // turned at all.
    EXPECT_NEAR(AngleOf(straight->transform()), 270.0f, 0.01f);
    EXPECT_NEAR(AngleOf(steered->transform()), 270.0f, 0.01f);

    // A live target with its collider off is not chased either.
    Enemy* ghost = MakeEnemy({2, 3, 0});
    ghost->SetLevel(0);
    // Only the collider is switched off and on again, so the change in the answer comes from it
    // alone; the enemy itself stays alive.
    ghost->GetComponent<engine::Collider2D>()->SetEnabled(false);
    EXPECT_FALSE(FollowTargetBullet::IsTrackable(ghost));
    ghost->GetComponent<engine::Collider2D>()->SetEnabled(true);
    EXPECT_TRUE(FollowTargetBullet::IsTrackable(ghost));
}

TEST_F(Bullets, FinishedShotsGoBackToThePoolButTrailsAreRemoved) {
    auto* first = Shoot<StraightBullet>(&shot->gameObject(), gun, {0, 0, 0});
    first->Destruction();
    EXPECT_TRUE(Parked(*first));
    EXPECT_FALSE(first->GetGameObject()->IsDestroying());
    auto* again = Shoot<StraightBullet>(&shot->gameObject(), gun, {0, 0, 0});
    EXPECT_EQ(again, first); // the parked one is reused, clean
    EXPECT_FALSE(again->IsDestroy);
    // The age has to start at zero again, or a reused shot would run out of its time alive too
    // early.
    EXPECT_EQ(again->TimeLife, 0.0f);

    auto* trailed = BulletTemplate<StraightBullet>("Trailed");
    // The trail sits on a child of the template, and HasTrail must still find it there in the
    // spawned copy.
    engine::GameObject* smoke = engine::GameObject::Create("Trail", &world.TemplateScene());
    smoke->transform().SetParent(&trailed->transform(), false);
    smoke->AddComponent<engine::TrailRenderer>();
    auto* rocket = Shoot<StraightBullet>(&trailed->gameObject(), gun, {0, 0, 0});
    EXPECT_TRUE(rocket->HasTrail());
    rocket->Destruction();
    EXPECT_TRUE(rocket->GetGameObject()->IsDestroying());
    Step();
    // The pool must not keep an entry for a shot that is being destroyed, or a later spawn would
    // be handed a dead object.
    EXPECT_TRUE(TuNDPool::Find(&trailed->gameObject())->inactive.empty());
}

TEST_F(Bullets, ReusedShotWearsItsOwnGunsPicture) {
    engine::Sprite* red = engine::Sprite::Load("Sprites/Bullets/EnemyRound");
    engine::Sprite* blue = engine::Sprite::Load("Sprites/Bullets/PlayerBolt");
    // Both pictures must be there: two null sprites would be equal, and the comparisons below
    // would prove nothing.
    ASSERT_TRUE(red && blue);
    shot->GetComponent<engine::SpriteRenderer>()->SetSprite(blue);
    // Two emitters share one shot template and therefore one pool, which is how a shot can pass
    // from one to the other.
    auto* plain = MakeEmitter<ConeShooting>(*gun, &shot->gameObject());
    auto* tinted = MakeEmitter<ConeShooting>(*gun, &shot->gameObject());
    plain->Setup(gun, fighter);
    tinted->Setup(gun, fighter);
    tinted->BulletSprite.Set(red, "red");
    Bullet* b = tinted->CreateBullet(&shot->gameObject(), {0, 0, 0}, 0.0f);
    EXPECT_EQ(b->GetSpriteRenderer()->GetSprite(), red);
    b->Destruction();
    Bullet* reused = plain->CreateBullet(&shot->gameObject(), {0, 0, 0}, 0.0f);
    // The same object has to come back, otherwise the check for blue would say nothing about
    // reuse. The plain emitter has no sprite of its own, so the template's blue must replace the
    // red left by the other.
    EXPECT_EQ(reused, b);
    EXPECT_EQ(reused->GetSpriteRenderer()->GetSprite(), blue);
    EXPECT_EQ(reused->GetSpriteRenderer()->SortingOrder, CharacterShooting::SORTING_BELOW);
}

TEST_F(Bullets, EnemyShotStillHurtsTheFighterOnceItsGunIsGone) {
    fighter->transform().SetPosition({0, -2, 0});
    // From y = -1 to the fighter at -2 takes about 12 frames at speed 5, well within the 30
    // stepped. The gun is destroyed before the first of them, so the shot has to carry its 30
    // damage by itself: 1000 - 30 = 970.
    auto* incoming = Shoot<EnemyStraightBullet>(&enemyShot->gameObject(), enemyGun, {0, -1, 0}, 180);
    incoming->BulletSpeed = 5;
    engine::Destroy(gunner->GetGameObject());
    Step(30);
    EXPECT_FLOAT_EQ(fighter->CurrentHearth, 970.0f);
    EXPECT_TRUE(Gone(*incoming));

    // A player's shot whose gun has gone deals nothing but still ends on the enemy.
    Enemy* target = MakeEnemy({2, 2, 0}, CharacterType::ENEMY_MEDIUM, 100);
    target->SetLevel(0);
    Step();
    auto* orphan = Shoot<StraightBullet>(&shot->gameObject(), gun, {2, 1, 0});
    engine::Destroy(gun->GetGameObject());
    Step(30);
    EXPECT_FLOAT_EQ(target->CurrentHearth, 100.0f);
    EXPECT_TRUE(Gone(*orphan));
}

TEST_F(Bullets, DroneBubbleTakesTheEnemyShot) {
    auto* bubbleObject = engine::GameObject::Create("Bubble");
    bubbleObject->Tag = "BulletproofShield";
    // Bubble and shot share one position, so a single frame is enough for the contact. The shield
    // pays the shot's 30 damage, 100 - 30 = 70, and the shot is used up.
    bubbleObject->transform().SetPosition({-2, -2, 0});
    bubbleObject->AddComponent<engine::CircleCollider2D>()->Radius = 0.5f;
    auto* bubble = bubbleObject->AddComponent<BulletproofShield>();
    bubble->Shield = 100;
    auto* incoming = Shoot<EnemyStraightBullet>(&enemyShot->gameObject(), enemyGun, {-2, -2, 0}, 180);
    Step();
    EXPECT_FLOAT_EQ(bubble->Shield, 70.0f);
    EXPECT_TRUE(Gone(*incoming));
}

TEST_F(Bullets, ClearingShotBreaksMeteoritesAndFliesOn) {
    auto* rockObject = engine::GameObject::Create("Rock");
    rockObject->Tag = "Meteorite";
    rockObject->transform().SetPosition({0, 1, 0});
    rockObject->AddComponent<engine::CircleCollider2D>()->Radius = 0.3f;
    auto* rock = rockObject->AddComponent<Meteorite>();
    rock->MeteoriteInfo.Hp = 100;
    rock->TimeAlive = 100;
    rock->SetLevel(0);
    // Without speed or acceleration, and with a long life, the rock stays at y = 1 for both shots.
    rock->BulletSpeed = 0;
    rock->MeteoriteInfo.Acceleration = 0;

    auto* plain = Shoot<StraightBullet>(&shot->gameObject(), gun, {0, 0.5f, 0});
    Step(5);
    EXPECT_TRUE(Gone(*plain));
    EXPECT_FLOAT_EQ(rock->CurrentHearth, 90.0f);

    // The rock still has 90 hit points and a normal hit takes 10, so its removal below is the work
    // of IsClear and not of damage.
    auto* clearing = Shoot<StraightBullet>(&shot->gameObject(), gun, {0, 0.5f, 0});
    clearing->IsClear = true;
    // The reference turns empty once the rock is destroyed, while the plain pointer would dangle;
    // rock must not be used after the next step.
    engine::Ref<Meteorite> kept(rock);
    Step(5);
    EXPECT_FALSE(kept); // not pooled here: removed
    EXPECT_FALSE(Gone(*clearing));
}

TEST_F(Bullets, BombRocketFallsAndHitsTheFighterWithItsLevelDamage) {
    engine::GameObject* t = engine::GameObject::Create("Bomb", &world.TemplateScene());
    t->Tag = "Projectile";
    t->AddComponent<engine::CircleCollider2D>()->Radius = 0.2f;
    auto* bombTemplate = t->AddComponent<RocketBullet>();
    bombTemplate->PartInfo.EnemyTarget = IngameType::MAIN_FIGHTER;
    bombTemplate->PartInfo.Damage = 30;
    bombTemplate->PartInfo.IncreaseDamage = 2.5f;
    bombTemplate->PartInfo.BulletSpeed = 3;
    bombTemplate->PartInfo.BulletIncreaseSpeed = 0.5f;
    bombTemplate->PartInfo.BulletMaxSpeed = 50;
    fighter->transform().SetPosition({0, -3, 0});

    auto* bomb = TuNDPool::Spawn(t, nullptr)->GetComponent<RocketBullet>();
    bomb->transform().SetPosition({0, 0, 0});
    // Level 4 gives speed 3 + 0.5 x 4 = 5, under the maximum of 50, and damage 30 + 2.5 x 4 = 40.
    bomb->SetInfo(4);
    EXPECT_FLOAT_EQ(bomb->BulletSpeed, 5.0f);
    EXPECT_FLOAT_EQ(bomb->Damage(), 40.0f);
    engine::Ref<RocketBullet> kept(bomb);
    Step(15);
    // 15 frames at speed 5 are 1.25 units. The fighter's centre is 3 units down, reached within 36
    // frames, so the 60 in all are enough for the hit.
    EXPECT_NEAR(bomb->transform().Position().y, -1.25f, 0.01f); // down its own axis
    Step(45);
    EXPECT_FLOAT_EQ(fighter->CurrentHearth, 960.0f);
    EXPECT_FALSE(kept); // removed outright

    // A rocket that targets enemies passes the fighter by.
    bombTemplate->PartInfo.EnemyTarget = IngameType::ENEMY;
    // The first bomb was removed and not parked, so this spawn is a fresh copy of the template and
    // sees the changed target type. It starts on the fighter, where a contact would show at once.
    auto* harmless = TuNDPool::Spawn(t, nullptr)->GetComponent<RocketBullet>();
    harmless->transform().SetPosition({0, -3, 0});
    harmless->SetInfo(0);
    Step(2);
    EXPECT_FLOAT_EQ(fighter->CurrentHearth, 960.0f);
}

TEST_F(Bullets, SelfSplittingTemplateCannotMultiplyWithoutEnd) {
    auto* burst = BulletTemplate<AutoExploBullet>("Burst", 0.01f);
    // The template names itself as its own piece, so without a limit every generation would be six
    // times the last: ten generations of 0.1 s fit into the second stepped below, and the tenth
    // would hold 6^9, about ten million shots.
    burst->SubBulletPrefab.Set(&burst->gameObject(), "Burst");
    burst->SubBulletNum = 6;
    burst->TimeAlive = 0.1f;
    gun->PartInfo.BulletSpeed = 0;
    fighter->transform().SetPosition({3, -5, 0});
    Shoot<AutoExploBullet>(&burst->gameObject(), gun, {0, 0, 0});
    size_t most = 0;
    for (int f = 0; f < 60; ++f) {
        Step();
        // The full 36 fly for only about 0.1 s, so the highest count is kept over all frames
        // instead of being read at the end.
        most = std::max(most, Flying().size());
    }
    EXPECT_EQ(most, 36u); // 1, then 6, then 36, which split no further
    EXPECT_TRUE(Flying().empty());
}

} // namespace

namespace {

TEST_F(Bullets, RocketTrailLaysPointsBehindAndDropsTheOldOnes) {
    auto* trailed = BulletTemplate<StraightBullet>("Smoky");
    trailed->TimeAlive = 10;
    engine::GameObject* smoke = engine::GameObject::Create("Trail", &world.TemplateScene());
    smoke->transform().SetParent(&trailed->transform(), false);
    auto* trailTemplate = smoke->AddComponent<engine::TrailRenderer>();
    trailTemplate->Time = 0.25f;
    trailTemplate->MinVertexDistance = 0.05f;
    // A step of 0.1 is longer than MinVertexDistance, so every frame is far enough to lay a point.
    gun->PartInfo.BulletSpeed = 6; // 0.1 per frame
    auto* rocket = Shoot<StraightBullet>(&trailed->gameObject(), gun, {-3, -5, 0});
    auto* trail = rocket->gameObject().GetComponentInChildren<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    Step(6);
    const int early = trail->PointCount();
    // 46 frames have now passed, about three times what the trail keeps. 0.25 s x 60 is 15 points,
    // and the bounds allow for the head and for rounding; if old points stayed there would be more
    // than 40.
    Step(40);
    // A quarter second of points at 60 frames a second, head first.
    EXPECT_GT(trail->PointCount(), early);
    EXPECT_LE(trail->PointCount(), 17);
    EXPECT_GE(trail->PointCount(), 14);
    EXPECT_NEAR(trail->GetPosition(0).y, rocket->transform().Position().y, 1e-4f);
    // About 15 points 0.1 apart make a tail of roughly 1.5 units, so more than 1.2 shows that it
    // stretches out behind the rocket.
    EXPECT_LT(trail->GetPosition(trail->PointCount() - 1).y, trail->GetPosition(0).y - 1.2f);
}

} // namespace
