/*
 * Drives the drone through the play field fixture, stepping the world frame by frame and reading
 * back its position, target, bubble and lifetime. MakeDrone builds one by hand in the order the
 * drone needs: components and gun record first, one frame for the start hooks, then Setup, which
 * ties it to the fighter and reads the record. Later tests change the fighter, the enemy list or
 * the bubble and step on. The last test runs the same Setup on the shipped prefabs.
 */
#include "PlayerMovingFixture.h"

#include "combat/BulletproofShield.h"
#include "combat/Character.h"
#include "combat/CharacterShooting.h"
#include "combat/Drone.h"
#include "combat/MainPart.h"
#include "engine/CircleCollider2D.h"
#include "engine/Content.h"
#include "engine/LineRenderer.h"

namespace {

using fieldtest::DT;

struct DroneField : fieldtest::PlayFieldFixture {
    Drone* drone = nullptr;
    MainPart* gun = nullptr;
    BulletproofShield* bubble = nullptr;

    // A drone with one gun whose record gives a bubble of 30 + 10 per level and a life of
    // 20 + 5 per level, at level 2: 50 points and 30 s.
    void MakeDrone(bool withBubble, bool hunter, float speed = 20.0f) {
        auto* g = engine::GameObject::Create("Drone");
        g->Tag = "Drone";
        g->transform().SetPosition({-3, -6, 0});
        g->AddComponent<engine::CircleCollider2D>();
        drone = g->AddComponent<Drone>();
        drone->Speed = speed;
        drone->Level = 2;
        drone->IsAutoFindEnemy = hunter;
        auto* gunObject = engine::GameObject::Create("Gun");
        gunObject->transform().SetParent(&g->transform(), false);
        gun = gunObject->AddComponent<MainPart>();
        gun->PartInfo.PartType = PartType::SUB;
        gun->PartInfo.Hp = 10;
        gun->PartInfo.Value1 = 30;
        gun->PartInfo.IncreaseValue1 = 10;
        gun->PartInfo.Value2 = 20;
        gun->PartInfo.IncreaseValue2 = 5;
        // The gun must be listed before Setup runs, since Setup links it to the fighter and takes
        // the bubble's points and the drone's lifetime from its record.
        drone->MainParts = {gun};
        if (withBubble) {
            auto* b = engine::GameObject::Create("Bubble");
            b->Tag = "BulletproofShield";
            b->transform().SetParent(&g->transform(), false);
            b->AddComponent<engine::CircleCollider2D>();
            bubble = b->AddComponent<BulletproofShield>();
            drone->PlayerShield = b;
        }
        // One frame passes between adding the components and Setup, so their start hooks have
        // already run when Setup fills in the values.
        Step();
        drone->Setup(fighter);
    }
    // Returns a copy, so a position kept from one frame can be compared with a later one.
    glm::vec3 DroneAt() const { return drone->transform().Position(); }
};

TEST_F(DroneField, SetupTakesBubbleAndLifeFromItsGunsRecord) {
    MakeDrone(true, false);
    EXPECT_EQ(drone->ChaPa.Get(), fighter);
    EXPECT_EQ(gun->Character.Get(), fighter); // its guns are the fighter's
    // Value1 and its increase feed the bubble, 30 + 10 x 2 = 50; Value2 and its increase feed the
    // lifetime, 20 + 5 x 2 = 30.
    EXPECT_FLOAT_EQ(bubble->Shield, 50.0f);
    EXPECT_FLOAT_EQ(drone->TimeAlive(), 30.0f);
}

TEST_F(DroneField, WithoutATargetItHoversLeftOfAndAboveTheFighter) {
    MakeDrone(false, false);
    fighter->transform().SetPosition({1, -2, 0});
    Step(120);
    // The hover point is two left of and one above the fighter: (1, -2) gives (-1, -1). The drone
    // may rest anywhere within 0.3 of it, and 1e-4 covers rounding.
    EXPECT_LE(glm::distance(DroneAt(), glm::vec3(-1, -1, 0)), 0.3f + 1e-4f);
    // It stops within 0.3 rather than jittering about the spot.
    glm::vec3 at = DroneAt();
    Step(10);
    // Exact equality is meant here: once inside the stop radius the drone must not move at all.
    EXPECT_EQ(DroneAt(), at);
    // The hover point is kept inside the fighter's borders.
    fighter->transform().SetPosition({-3, 5.5f, 0});
    // Unbounded, the hover point would be (-3 - 2, 5.5 + 1) = (-5, 6.5). The checks below allow
    // the border values -3.1 and 5.9 plus the 0.3 stop radius.
    Step(120);
    EXPECT_GE(DroneAt().x, -3.1f - 0.3f);
    EXPECT_LE(DroneAt().y, 5.9f + 0.3f);
}

TEST_F(DroneField, AHunterHoversThreeBelowTheStrongestEnemy) {
    MakeDrone(false, true);
    // Puts a bare Character straight into the match's enemy list, which is where the drone looks
    // for targets. The medium one beats the small one on both health and type, so it is the
    // expected pick by either measure.
    auto enemyAt = [&](const char* name, glm::vec3 p, float hp, CharacterType type) {
        auto* e = engine::GameObject::Create(name);
        e->transform().SetPosition(p);
        auto* c = e->AddComponent<Character>();
        c->CharacterInfo.CharacterType = type;
        c->CurrentHearth = c->MaxHearth = hp;
        match->ListEnemy.emplace_back(c);
        return c;
    };
    enemyAt("Small", {2, 4, 0}, 20, CharacterType::ENEMY_SMALL);
    Character* medium = enemyAt("Medium", {-1, 3, 0}, 50, CharacterType::ENEMY_MEDIUM);
    Step(30); // the search starts after a second
    EXPECT_EQ(drone->Target(), nullptr);
    Step(150);
    EXPECT_EQ(drone->Target(), &medium->transform());
    // Three below the medium enemy at (-1, 3) is (-1, 0), with the same stop radius as beside the
    // fighter.
    EXPECT_LE(glm::distance(DroneAt(), glm::vec3(-1, 0, 0)), 0.3f + 1e-4f);
    // The target gone, it keeps its place until a new one is found.
    match->ListEnemy.clear();
    // Clearing the list also hides the small enemy from the search, and destroying the object ends
    // the target already held. The drone then falls back to its place beside the fighter.
    engine::Destroy(&medium->gameObject());
    Step(60);
    EXPECT_LE(glm::distance(DroneAt(), fighter->transform().Position() + glm::vec3(-2, 1, 0)), 0.3f + 1e-4f);
}

TEST_F(DroneField, ABubbleOfFiftyBreaksOnTheShotThatEmptiesItAndTheDroneLeaves) {
    MakeDrone(true, false);
    Step(10);
    bubble->OnHit(30.0f, false);
    EXPECT_FLOAT_EQ(bubble->Shield, 20.0f);
    EXPECT_FALSE(drone->IsDead);
    EXPECT_TRUE(bubble->gameObject().ActiveSelf());
    // 50 - 30 leaves 20, so this hit brings the shield to exactly zero, which already counts as
    // broken.
    bubble->OnHit(20.0f, false);
    EXPECT_TRUE(drone->IsDead);
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
    EXPECT_FALSE(drone->Collider2D->IsEnabled());
    // It flies up off the screen and is gone after the 1.5 s flight.
    engine::Ref<Drone> ref(drone);
    Step(45);
    // The reference turns false once the drone is destroyed. This has to be an ASSERT, because
    // DroneAt reads through the plain pointer.
    ASSERT_TRUE(ref);
    EXPECT_GT(DroneAt().y, 0.0f);
    Step(50);
    EXPECT_FALSE(ref);
}

TEST_F(DroneField, ItLeavesWhenItsTimeIsUp) {
    MakeDrone(false, false);
    gun->PartInfo.Value2 = 1.0f; // a second to live, from the next set-up
    gun->PartInfo.IncreaseValue2 = 0.0f;
    // MakeDrone has already run Setup with the 30 s record, so the new values count only after a
    // second call. The per-level increase is zeroed because at level 2 it would add another 10 s.
    drone->Setup(fighter);
    engine::Ref<Drone> ref(drone);
    // 55 frames fall just short of the one second of life, and ten more pass it. The 95 after that
    // cover the flight off the screen.
    Step(55);
    EXPECT_FALSE(drone->IsDead);
    Step(10);
    EXPECT_TRUE(drone->IsDead);
    Step(95);
    EXPECT_FALSE(ref);
}

TEST_F(DroneField, TheLinkBeamsTileByLengthAndScroll) {
    MakeDrone(false, false, 0.0f); // a drone that stays put, to keep the length fixed
    drone->IsConnectPlayer = true;
    // Makes a beam as a child of the drone.
    auto line = [&](const char* name) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetParent(&drone->transform(), false);
        return g->AddComponent<engine::LineRenderer>();
    };
    engine::LineRenderer* toDrone = line("Link1");
    engine::LineRenderer* toFighter = line("Link2");
    drone->LineRendererConnect1 = toDrone;
    drone->LineRendererConnect2 = toFighter;
    fighter->transform().SetPosition({1, -6, 0}); // 4 units right of the drone
    Step(2);
    // The two beams run in opposite directions between the same ends: the first from fighter to
    // drone, the second from drone to fighter.
    EXPECT_EQ(toDrone->GetPosition(0), glm::vec3(1, -6, 0));
    EXPECT_EQ(toDrone->GetPosition(1), glm::vec3(-3, -6, 0));
    EXPECT_EQ(toFighter->GetPosition(0), glm::vec3(-3, -6, 0));
    EXPECT_FLOAT_EQ(toDrone->TextureScale.x, 4.0f / 2.0f); // one repeat per 2 units
    // The texture scrolls backwards by half a unit a second, so two frames give -2 x DT x 0.5.
    EXPECT_NEAR(toDrone->TextureOffset.x, -2 * DT * 0.5f, 1e-6f);
    // Hiding the first link goes with the drone's leave.
    drone->Dismiss();
    // No frame is stepped after Dismiss, so the beam must be switched off within that call.
    EXPECT_FALSE(toDrone->IsEnabled());
}

} // namespace

namespace {

// The five drones as the drone screen describes them: 0 and 1 move slowly, 2 to 4 fast; 1, 3
// and 4 hunt enemies; only 0 holds a bubble round the fighter.
TEST_F(DroneField, EveryShippedDroneFliesForTheFighterAsItsDescriptionSays) {
    struct Case {
        bool Fast, Hunter, Bubble;
    };
    // The row number is the drone's id, so the rows must stay in the order of the prefabs.
    const Case cases[] = {{false, false, true},
                          {false, true, false},
                          {true, false, false},
                          {true, true, false},
                          {true, true, false}};
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        const engine::GameObject* tpl =
            engine::Content::LoadPrefab("Prefabs/Drones/Drone" + std::to_string(id));
        ASSERT_NE(tpl, nullptr);
        Drone* d = engine::Instantiate(tpl, fighter->transform().Position(), glm::quat(1, 0, 0, 0))
                       ->GetComponent<Drone>();
        ASSERT_NE(d, nullptr);
        Step();
        d->Setup(fighter);
        EXPECT_EQ(d->gameObject().Tag, "Drone");
        // A speed of 2 is the line between slow and fast; the exact authored speeds are left free.
        EXPECT_EQ(d->Speed > 2.0f, cases[id].Fast);
        EXPECT_EQ(d->IsAutoFindEnemy, cases[id].Hunter);
        EXPECT_EQ(static_cast<bool>(d->PlayerShield), cases[id].Bubble);
        EXPECT_GT(d->TimeAlive(), 5.0f);
        ASSERT_FALSE(d->MainParts.empty());
        MainPart* g = d->MainParts[0].Get();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Character.Get(), fighter);
        EXPECT_TRUE(g->CharacterShooting) << "the gun has its emitter";
        EXPECT_FALSE(g->Guns.empty());
        if (cases[id].Bubble) {
            auto* shield = d->PlayerShield->GetComponent<BulletproofShield>();
            ASSERT_NE(shield, nullptr);
            EXPECT_GT(shield->Shield, 0.0f);
            EXPECT_EQ(shield->gameObject().Tag, "BulletproofShield");
        }
        // Destruction is completed by the next frame, so the step keeps this drone from sharing
        // the field with the next one.
        engine::Destroy(&d->gameObject());
        Step();
    }
}

} // namespace
