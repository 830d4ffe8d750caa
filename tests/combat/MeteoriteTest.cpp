/*
 * Exercises falling rocks that are spawned from a template through a pool, scaled by level, and
 * then end by timeout, hits, contact with the fighter or a clearing blast. A finished rock is
 * deactivated and parked for reuse, not destroyed, so its pointer can still be read after its
 * death. What differs between the endings is the reward: a rock shot down pays a coin, a cleared
 * one pays nothing.
 */
#include "EnemyFieldFixture.h"

#include "combat/ClearEnemy.h"
#include "combat/Meteorite.h"
#include "combat/TuNDPool.h"

using namespace enemytest;

namespace {

struct MeteoriteTest : EnemyField {
    engine::GameObject* rockTemplate = nullptr;

    void SetUp() override {
        EnemyField::SetUp();
        auto* g = engine::GameObject::Create("Rock");
        g->Tag = "Meteorite";
        g->AddComponent<engine::CircleCollider2D>()->Radius = 0.4f;
        auto* m = g->AddComponent<Meteorite>();
        m->MeteoriteInfo.Hp = 100;
        m->MeteoriteInfo.IncreaseHp = 10;
        m->MeteoriteInfo.Speed = 2;
        m->MeteoriteInfo.Acceleration = 1;
        m->MeteoriteInfo.Damage = 10;
        m->MeteoriteInfo.IncreaseDamage = 1.5f;
        m->TimeAlive = 3;
        rockTemplate = Template(g);
    }
    // The level is set on every drop because the pool may hand back a rock that still carries its
    // previous one. Health becomes Hp + IncreaseHp x level, so level 2 gives 100 + 10 x 2 = 120.
    Meteorite* Drop(glm::vec3 at, int level) {
        engine::GameObject* g = TuNDPool::Spawn(rockTemplate, nullptr);
        g->transform().SetPosition(at);
        auto* m = g->GetComponent<Meteorite>();
        m->SetLevel(level);
        return m;
    }
};

TEST_F(MeteoriteTest, FallsFasterAndFasterAndGoesBackToThePool) {
    Meteorite* m = Drop({0, 4, 0}, 2);
    EXPECT_FLOAT_EQ(m->MaxHearth, 120.0f);
    EXPECT_GE(m->BulletSpeed, 2.0f);
    EXPECT_LE(m->BulletSpeed, 3.5f);
    // The starting speed varies from drop to drop between 2 and 3.5, so the later checks are
    // measured from the value actually drawn.
    const float v0 = m->BulletSpeed;
    Step(60);
    EXPECT_NEAR(m->BulletSpeed, v0 + 1.0f, 1e-3f);
    // One second with an acceleration of 1 covers v0 x 1 + 0.5 x 1 x 1 = v0 + 0.5 units.
    EXPECT_NEAR(m->transform().Position().y, 4.0f - (v0 + 0.5f), 0.1f) << "down its own axis";
    // 185 frames in all, about 3.08 s, just past the TimeAlive of 3.
    Step(125);
    EXPECT_FALSE(m->gameObject().ActiveSelf()) << "parked after 3 s, hit or not";
    EXPECT_TRUE(m->IsDead);
    EXPECT_EQ(TuNDPool::Find(rockTemplate)->inactive.size(), 1u);
    Meteorite* again = Drop({1, 4, 0}, 0);
    EXPECT_EQ(again, m) << "reused";
    EXPECT_FALSE(again->IsDead);
    EXPECT_FLOAT_EQ(again->TimeLife(), 0.0f);
}

TEST_F(MeteoriteTest, DestroyedByHitsPaysOneCoin) {
    Meteorite* m = Drop({0, 2, 0}, 0);
    // Hits of zero or less are ignored, so a negative one cannot heal the rock.
    m->OnHit(0, false);
    m->OnHit(-5, false);
    EXPECT_FLOAT_EQ(m->CurrentHearth, 100.0f);
    m->OnHit(60, false);
    EXPECT_FLOAT_EQ(m->CurrentHearth, 40.0f);
    // 60 is more than the 40 left, so this hit kills.
    m->OnHit(60, false);
    EXPECT_TRUE(m->IsDead);
    EXPECT_FALSE(m->gameObject().ActiveSelf());
    ASSERT_EQ(LiveItems(ItemType::GOLD), 1);
    EXPECT_FLOAT_EQ(match->ListItem[0]->Value, 1.0f);
    EXPECT_FLOAT_EQ(Stats().AllCoin, 1.0f);
}

TEST_F(MeteoriteTest, NoDamageOffScreenOrOutsideTheMatch) {
    Meteorite* far = Drop({0, 20, 0}, 0);
    far->OnHit(500, false);
    EXPECT_FALSE(far->IsDead);
    // This rock is on screen, so only the paused match can keep the 500 damage from killing it.
    Meteorite* m = Drop({0, 2, 0}, 0);
    match->GameStatus = PlayController::Game_Status::PAUSE;
    m->OnHit(500, false);
    EXPECT_FALSE(m->IsDead);
}

TEST_F(MeteoriteTest, ClearingDestroysWithoutACoin) {
    Meteorite* m = Drop({0, 2, 0}, 0);
    m->EplosionEff();
    m->Destruction();
    EXPECT_TRUE(m->IsDead);
    EXPECT_EQ(LiveItems(ItemType::GOLD), 0);
}

TEST_F(MeteoriteTest, HittingTheFighterDealsItsLevelledDamage) {
    // Without this the contact would not show up in the fighter's health.
    fighter->IsImmortal = false;
    const float before = fighter->CurrentHearth;
    Meteorite* m = Drop(fighter->transform().Position(), 4);
    EXPECT_FLOAT_EQ(m->ContactDamage(), 16.0f) << "1.5 x 4 + 10";
    Step(2);
    EXPECT_TRUE(m->IsDead);
    EXPECT_FALSE(m->gameObject().ActiveSelf());
    EXPECT_LT(fighter->CurrentHearth, before);
}

TEST_F(MeteoriteTest, TheClearingBlastTakesSmallEnemiesShotsAndRocks) {
    Meteorite* rock = Drop({0.5f, 0.5f, 0}, 0);
    // Held by a Ref because a small enemy is destroyed outright, unlike the rock, which goes back
    // to its pool.
    engine::Ref<Enemy> small(MakeEnemy({-0.5f, 0.3f, 0}, CharacterType::ENEMY_SMALL, 0, 500));
    Enemy* medium = MakeEnemy({0.3f, -0.4f, 0}, CharacterType::ENEMY_MEDIUM, 0, 500);
    auto* blastObj = engine::GameObject::Create("Blast");
    // The three targets are centred 0.5 to 0.71 units from the origin, so the blast has to grow to
    // cover them.
    blastObj->AddComponent<engine::CircleCollider2D>()->Radius = 0.5f;
    blastObj->AddComponent<ClearEnemy>();
    Step(40); // grown past the three
    EXPECT_TRUE(rock->IsDead);
    EXPECT_FALSE(small) << "small enemies die outright";
    EXPECT_FALSE(medium->IsDead) << "bigger ones are untouched";
    EXPECT_FLOAT_EQ(medium->CurrentHearth, 500.0f);
    EXPECT_EQ(LiveItems(ItemType::GOLD), 0) << "a cleared rock pays nothing";
    engine::Ref<engine::GameObject> blast(blastObj);
    // 85 frames in all, about 1.42 s, which is past the blast's 1.1 s.
    Step(45);
    EXPECT_FALSE(blast) << "fades and goes after 1.1 s";
}

} // namespace
