/*
 * Drives live enemies through hits, deaths, stuns, splits and bursts, and checks what reaches the
 * match. A test places enemies with MakeEnemy, which also enters them in the match's ListEnemy,
 * then calls OnHit, DieByHit, Destruction or SetStun directly and lets time pass with Step at 60
 * frames a second. The outcome is read from the enemy itself, from the lists and GameStatus of the
 * match, and from the counters behind Stats. The fixture is built anew for each test, so state
 * carries over only within one test.
 */
#include "EnemyFieldFixture.h"

#include "combat/DeadBulletEnemy.h"
#include "combat/DeadSummonEnemy.h"
#include "combat/Sphere.h"
#include "combat/TuNDPool.h"

#include "combat/Bullet.h"
#include "combat/FollowThePath.h"

#include <cmath>

using namespace enemytest;

namespace {

struct EnemyTest : EnemyField {};

TEST_F(EnemyTest, ShieldSoaksExactlyItsPointsWhateverTheHitSize) {
    struct Case {
        const char* name;
        std::vector<float> hits; // all soaked by a 300 + 5 x 10 shield
        float next;              // the first hit that reaches the hull
    };
    // With 350 points the three cases use up the shield in different ways: one hit far above it,
    // 35 x 10 = 350 to the point, and 349 followed by 5, where the last point takes the whole hit
    // and the other 4 are dropped instead of passing to the hull.
    const Case cases[] = {
        {"one huge hit", {100000.0f}, 40.0f},
        {"many small hits", std::vector<float>(35, 10.0f), 40.0f},
        {"last hit overshoots", {349.0f, 5.0f}, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* e = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_SMALL, 5, 1000);
        auto* shield = engine::GameObject::Create("Shield");
        shield->transform().SetParent(&e->transform(), false);
        e->Shield = shield;
        e->ShieldAmount = 300;
        // MakeEnemy levelled the enemy before it had a shield object or these points, so it is
        // levelled again to work out 300 + 5 x 10 = 350. The health is read after that, so the
        // comparison does not depend on what levelling does to it.
        e->SetLevel(5);
        const float hp = e->CurrentHearth;
        ASSERT_FLOAT_EQ(e->GetShieldAmount(), 350.0f);
        for (float h : c.hits)
            e->OnHit(h, false);
        EXPECT_FLOAT_EQ(e->CurrentHearth, hp) << "no hull damage while the shield holds";
        EXPECT_FALSE(shield->ActiveSelf()) << "the shield is spent and hidden";
        e->OnHit(c.next, false);
        EXPECT_FLOAT_EQ(e->CurrentHearth, hp - c.next);
    }
    // Exactly 350 points soaked by hits that leave the shield at 0 also spends it.
    Enemy* e = MakeEnemy({1, 2, 0}, CharacterType::ENEMY_SMALL, 5, 1000);
    // This shield is neither a child of the enemy nor given points: the link in e->Shield is
    // enough, and the default 300 becomes 350 at level 5.
    auto* shield = engine::GameObject::Create("Shield");
    e->Shield = shield;
    e->SetLevel(5);
    const float hp = e->CurrentHearth;
    e->OnHit(349.0f, false);
    EXPECT_TRUE(shield->ActiveSelf()) << "one point left";
    e->OnHit(1.0f, false);
    EXPECT_FALSE(shield->ActiveSelf());
    EXPECT_FLOAT_EQ(e->CurrentHearth, hp);
}

TEST_F(EnemyTest, WithoutAShieldObjectThePointsDoNothing) {
    Enemy* e = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_SMALL, 0, 100);
    ASSERT_GT(e->GetShieldAmount(), 0.0f) << "the default 300 points";
    e->OnHit(30.0f, false);
    EXPECT_FLOAT_EQ(e->CurrentHearth, 70.0f);
}

TEST_F(EnemyTest, ScoredDeathPaysCoinsAndLeavesTheList) {
    Enemy* e = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_SMALL, 2, 100, 5);
    // The health is read back instead of assuming the 100 passed in, since the enemy was made at
    // level 2. The hit is 50 above it, yet the score must be the full health and not the size of
    // the hit.
    const float maxHp = e->MaxHearth;
    Stats().AllCoin = 0;
    e->OnHit(maxHp + 50, false);
    EXPECT_TRUE(e->IsDead);
    EXPECT_EQ(Stats().EnemyDestroy, 1);
    EXPECT_EQ(Stats().Score, static_cast<int>(maxHp));
    EXPECT_EQ(LiveItems(ItemType::GOLD), 5);
    float worth = 0;
    // Number and worth are checked apart, because five coins of a wrong value would still pass the
    // count.
    for (auto& r : match->ListItem)
        if (r && r->ItemType == ItemType::GOLD) worth += r->Value;
    EXPECT_FLOAT_EQ(worth, 5.0f) << "as many pieces as GoldEarn, together worth GoldEarn";
    EXPECT_FLOAT_EQ(Stats().AllCoin, 5.0f);
    // No Step has run since the hit, so the enemy has to leave the list within OnHit itself.
    EXPECT_TRUE(match->ListEnemy.empty());
    e->OnHit(10, false); // a dead enemy cannot die twice
    EXPECT_EQ(Stats().EnemyDestroy, 1);
}

TEST_F(EnemyTest, LeavingTheFieldScoresNothingAndOffScreenDeathsDropNothing) {
    Enemy* leaving = MakeEnemy({0, -9, 0}, CharacterType::ENEMY_SMALL, 0, 100, 4); // below the field
    // Destruction is called with no killing hit before it, so neither the kill counter nor the
    // score may move.
    leaving->Destruction();
    EXPECT_EQ(Stats().EnemyDestroy, 0);
    EXPECT_EQ(Stats().Score, 0);

    // The visible field ends at y = 6.4, so this death is well outside it.
    Enemy* far = MakeEnemy({0, 20, 0}, CharacterType::ENEMY_SMALL, 0, 100, 4);
    far->CharacterInfo.DeadDropRate = 100;
    far->DieByHit(); // splash or beam damage off screen
    EXPECT_EQ(LiveItems(ItemType::GOLD), 0) << "no coins for a death off screen";
    EXPECT_TRUE(match->ListItem.empty()) << "and no item";
    EXPECT_TRUE(match->ListEnemy.empty()) << "but it leaves the list";
}

TEST_F(EnemyTest, TheLastEnemyOfTheLastWaveWinsEvenWhenItLeaves) {
    Enemy* a = MakeEnemy({0, 2, 0});
    Enemy* b = MakeEnemy({1, 2, 0});
    // With LastWave set, the match ends as soon as ListEnemy runs empty. Removing a leaves b
    // listed, so play goes on; removing b ends it. The check accepts any status other than
    // PLAYING.
    match->LastWave = true;
    a->Destruction();
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);
    b->Destruction(); // flew off the bottom
    EXPECT_NE(match->GameStatus, PlayController::Game_Status::PLAYING) << "victory";
}

TEST_F(EnemyTest, NoVictoryBeforeTheLastWave) {
    Enemy* a = MakeEnemy({0, 2, 0});
    // This kills the only enemy and empties the list; LastWave was not raised here, and that must
    // keep the match going.
    a->OnHit(1000, false);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);
}

TEST_F(EnemyTest, ASplittingEnemyEndsTheStageOnlyWithItsLastChild) {
    auto* childSource = engine::GameObject::Create("Child");
    childSource->Tag = "Enemy";
    auto* childEnemy = childSource->AddComponent<Enemy>();
    childEnemy->CharacterInfo.Hp = 20;
    childSource->AddComponent<engine::CircleCollider2D>()->Radius = 0.3f;
    // The live source was not put in ListEnemy, so it can neither hold back the win nor add to the
    // count of children.
    engine::GameObject* childTemplate = Template(childSource);

    auto* parent = MakeEnemy<DeadSummonEnemy>({0, 2, 0}, CharacterType::ENEMY_MEDIUM, 3, 200);
    parent->NumEnemy = 3;
    parent->EnemyPrefab.Set(childTemplate);
    match->LastWave = true;
    // The children have to be listed before the dying parent's win check: if the list were found
    // empty with LastWave set, the match would be won with three enemies still to fight.
    parent->OnHit(10000, false);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING) << "the children are still out";
    // Refs, not raw pointers, because 70 frames pass before the children are used again: one
    // destroyed meanwhile reads as null and fails the ASSERT_TRUE instead of being dereferenced.
    std::vector<engine::Ref<Enemy>> children;
    for (auto& r : match->ListEnemy)
        if (r && r.Get() != parent) children.emplace_back(dynamic_cast<Enemy*>(r.Get()));
    ASSERT_EQ(children.size(), 3u) << "in the list at once";
    for (auto& c : children)
        EXPECT_EQ(c->CharacterLevel, 3) << "the parent's level";
    // 70 frames are about 1.17 s, enough for the slowest flight. The sideways distance is measured
    // from x = 0, where the parent died.
    Step(70); // they fly out (0.1 to 1 s) and take up the parent's path if it had one
    for (auto& c : children) {
        ASSERT_TRUE(c);
        EXPECT_NEAR(std::abs(c->transform().Position().x), 1.0f, 1e-3f) << "one unit to either side";
    }
    children[0]->OnHit(1000, false);
    children[1]->OnHit(1000, false);
    EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING);
    children[2]->OnHit(1000, false);
    EXPECT_NE(match->GameStatus, PlayController::Game_Status::PLAYING) << "won with the last child";
}

TEST_F(EnemyTest, SplitChildrenFlyTheParentsPathEvenOnesMirrored) {
    // The child template has no FollowThePath, so a follower found later was added by the split.
    auto* childSource = engine::GameObject::Create("Child");
    childSource->AddComponent<Enemy>()->CharacterInfo.Hp = 20;
    engine::GameObject* childTemplate = Template(childSource);
    auto* parent = MakeEnemy<DeadSummonEnemy>({0, 2, 0}, CharacterType::ENEMY_MEDIUM, 0, 200);
    parent->NumEnemy = 2;
    parent->EnemyPrefab.Set(childTemplate);
    auto* path = parent->gameObject().AddComponent<FollowThePath>();
    path->Enemy = parent;
    // The x values run from 1.0 to 2.9 and none is 0, so a mirrored path cannot be mistaken for a
    // plain one. Point 5 is (1.5, 1.0) and its mirror image has x = -1.5.
    std::vector<glm::vec3> points;
    for (int i = 0; i < 20; ++i)
        points.push_back({1.0f + 0.1f * i, 2.0f - 0.2f * i, 0});
    path->SetPath(points, false);
    parent->OnHit(10000, false);
    Step(70);
    int mirrored = 0, plain = 0;
    for (auto& r : match->ListEnemy) {
        ASSERT_TRUE(r);
        auto* follower = r->GetComponent<FollowThePath>();
        ASSERT_NE(follower, nullptr) << "a follower of its own";
        const auto& p = follower->GetPaths();
        ASSERT_EQ(p.size(), points.size());
        // Exact comparison works here because neither copying a float nor changing its sign loses
        // anything.
        if (p[5].x == -points[5].x) ++mirrored;
        if (p[5].x == points[5].x) ++plain;
    }
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(plain, 1);
}

TEST_F(EnemyTest, StunStopsTheGunsForItsTimeOnScreenOnly) {
    Enemy* e = MakeEnemy({0, 2, 0});
    Step(); // started (its start resets it once more)
    e->SetStun(1.0f);
    EXPECT_FALSE(e->IsShoot);
    // The two children are the gun from MakeEnemy and the effect, so a count of 1 at the end means
    // that only the gun is left.
    ASSERT_EQ(e->transform().ChildCount(), 2u) << "the stun effect sits on the enemy";
    // 50 frames are 0.83 s, still inside the stun; 15 more make 65 frames or 1.08 s, just past it.
    Step(50);
    EXPECT_FALSE(e->IsShoot);
    Step(15);
    EXPECT_TRUE(e->IsShoot) << "back to normal after 1 s";
    Step();
    EXPECT_EQ(e->transform().ChildCount(), 1u) << "the effect is gone";

    Enemy* far = MakeEnemy({0, 30, 0});
    // IsShoot is read with no Step in between, so SetStun has to look at the position when it is
    // called.
    far->SetStun(1.0f);
    EXPECT_TRUE(far->IsShoot) << "a stun off screen does nothing";
}

TEST_F(EnemyTest, StunHaltsThePathExceptForTowers) {
    Enemy* plane = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_SMALL);
    Enemy* tower = MakeEnemy({1, 2, 0}, CharacterType::ENEMY_TOWER);
    auto* p1 = plane->gameObject().AddComponent<FollowThePath>();
    auto* p2 = tower->gameObject().AddComponent<FollowThePath>();
    // The followers were added after the enemies went live, so SetStun has to reach components
    // that joined late.
    plane->SetStun(0.5f);
    tower->SetStun(0.5f);
    EXPECT_FALSE(p1->IsEnabled());
    EXPECT_TRUE(p2->IsEnabled()) << "towers keep moving with the ground";
    // The stun of 0.5 s lasts 30 frames, so 40 are safely past its end.
    Step(40);
    EXPECT_TRUE(p1->IsEnabled());
}

TEST_F(EnemyTest, RammingHurtsTheFighterButNotTheEnemyOutsideTheTutorial) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "first-time tutorial" : "ordinary match");
        Preference::Instance().DataGame.IsFirstTimeOpen = tutorial;
        fighter->IsImmortal = false;
        fighter->Reset();
        // Read after Reset in each pass, so damage taken in the first pass does not blur the
        // second.
        const float before = fighter->CurrentHearth;
        Enemy* e = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_SMALL, 4, 100);
        const float enemyHp = e->CurrentHearth;
        ASSERT_EQ(e->ImpactDamage(), 9) << "7 + 0.5 x 4";
        // The enemy is placed on the fighter and the collision does the rest during Step. The test
        // calls no OnHit, so health lost by the enemy would come from the contact.
        e->transform().SetPosition(fighter->transform().Position());
        Step(2);
        if (tutorial)
            EXPECT_FLOAT_EQ(fighter->CurrentHearth, before);
        else
            EXPECT_LT(fighter->CurrentHearth, before);
        EXPECT_FLOAT_EQ(e->CurrentHearth, enemyHp) << "the collision does not harm the enemy";
        // Left in place, this enemy would still touch the fighter in the next pass and take part
        // in its result.
        e->Destruction();
        Step();
    }
}

TEST_F(EnemyTest, ABurstingEnemyFiresItsRingWhereverItDies) {
    auto* shotSource = engine::GameObject::Create("Shot");
    shotSource->AddComponent<engine::SpriteRenderer>();
    shotSource->AddComponent<Bullet>();
    engine::GameObject* shot = Template(shotSource);
    // Template's Destroy takes effect only at the end of the frame. Without this step the source's
    // own Bullet would still be live and be counted below as a ninth shot.
    Step(); // the source object is gone

    auto* e = MakeEnemy<DeadBulletEnemy>({0, 30, 0}, CharacterType::ENEMY_SMALL, 2, 100); // off screen
    e->BulletNum = 8;
    e->BulletPrefab.Set(shot);
    // Destruction without a hit, and off screen, still has to fire the ring, unlike coins and
    // items, which an off-screen death holds back.
    e->Destruction();
    TuNDPool::Pool* pool = TuNDPool::Find(shot);
    ASSERT_NE(pool, nullptr);
    std::vector<float> angles;
    // Every live root is searched with its children, so the shots are found whatever object they
    // hang under. No Step has run since the burst, so they are still at y = 30.
    engine::World::Current().ForEachLiveRoot([&](engine::Transform* root) {
        std::vector<Bullet*> found;
        root->GetGameObject()->GetComponentsInChildren(found);
        for (Bullet* b : found) {
            // Adding 360 before fmod brings negative angles into the range from 0 to 360: -90
            // becomes 270, while fmod alone would keep the minus sign.
            angles.push_back(std::fmod(b->transform().EulerAngles().z + 360.0f, 360.0f));
            EXPECT_NEAR(b->transform().Position().y, 30.0f, 1e-4f);
        }
    });
    ASSERT_EQ(angles.size(), 8u);
    std::sort(angles.begin(), angles.end());
    // Eight shots in a full circle are 360 / 8 = 45 degrees apart. Seven gaps are enough to check,
    // as they fix the eighth: 360 - 7 x 45 = 45.
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 45.0f, 0.01f);

    auto* none = MakeEnemy<DeadBulletEnemy>({0, 2, 0});
    none->BulletNum = 0; // nonsense in a template: no ring, no crash
    none->BulletPrefab.Set(shot);
    none->Destruction();
}

TEST_F(EnemyTest, ASphereSpinsItsFirstPart) {
    auto* s = MakeEnemy<Sphere>({0, 2, 0});
    // 60 degrees a second over 30 frames, or 0.5 s, give 30 degrees. One frame turns 1 degree, so
    // the tolerance of 0.5 would show a single missed frame.
    s->SpeedRotate = 60;
    MainPart* ring = s->MainParts[0].Get();
    const float before = ring->transform().EulerAngles().z;
    Step(30);
    EXPECT_NEAR(ring->transform().EulerAngles().z - before, 30.0f, 0.5f);
}

TEST_F(EnemyTest, AnEnemyWithoutOptionalLinksDiesQuietly) {
    PrefabController* saved = prefabs;
    // The Step lets the Destroy take effect, so the registry is gone before the enemy is made. The
    // 3 gold given below then leave the death with something to pay out and no templates to make
    // it from.
    engine::Destroy(prefabs->GetGameObject());
    Step();
    Enemy* e = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_PLANE_MEDIUM, 0, 50, 3);
    e->CharacterInfo.DeadDropRate = 100;
    e->SetStun(0.1f);    // no stun effect template
    e->OnHit(10, false); // no HP bar
    e->OnHit(100, nullptr);
    EXPECT_TRUE(e->IsDead);
    (void)saved;
}

} // namespace

// A landed hit makes the enemy's picture glow white for a moment; its weapon part flashes
// only on its own hits; a hit the shield soaks shows no flash.
TEST_F(EnemyTest, AHitFlashesThePictureWhiteAndItFadesBack) {
    Enemy* e = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_SMALL, 0, 1000);
    auto picture = [](engine::GameObject& owner, const char* name) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetParent(&owner.transform(), false);
        return g->AddComponent<engine::SpriteRenderer>();
    };
    engine::SpriteRenderer* body = picture(e->gameObject(), "Body");
    // This picture hangs under the gun, itself a child of the enemy, so a flash spread over
    // everything below the enemy would wrongly light it too.
    engine::SpriteRenderer* gun = picture(e->MainParts[0]->gameObject(), "Turret");
    Step();

    e->OnHit(10.0f, false);
    EXPECT_GT(body->Flash, 0.5f);
    EXPECT_EQ(gun->Flash, 0.0f) << "the part is not the one hit";
    // The flash must be under half after 3 frames (0.05 s) and exactly 0 after 9 (0.15 s), not
    // merely close to it.
    Step(3);
    EXPECT_GT(body->Flash, 0.0f);
    EXPECT_LT(body->Flash, 0.5f) << "fading";
    Step(6);
    EXPECT_EQ(body->Flash, 0.0f);

    e->MainParts[0]->PartInfo.Hp = 500;
    // Setup comes after the new Hp is written, so that the part starts from 500 and a hit of 5 is
    // far from destroying it.
    e->MainParts[0]->Setup(e);
    e->MainParts[0]->OnHit(5.0f, false);
    EXPECT_GT(gun->Flash, 0.5f) << "a part of an enemy flashes on its hits";
    Step(10);
    EXPECT_EQ(gun->Flash, 0.0f);

    auto* shield = engine::GameObject::Create("Shield");
    e->Shield = shield;
    e->ShieldAmount = 300;
    // Levelling again works out the shield from the new ShieldAmount. The body's earlier flash had
    // already faded to 0, so a value above 0 here would come from this hit.
    e->SetLevel(0);
    e->OnHit(10.0f, false);
    EXPECT_EQ(body->Flash, 0.0f) << "the shield took it";
}
