// Beams: the player's laser and lightning, the enemy laser, the electric fence, the laser-sight
// rockets and the flamethrower, driven through the headless play field.
#include "WeaponFixture.h"
#include "combat/BeamLine.h"
#include "combat/EnemyLaser.h"
#include "combat/EnemyLaserShooting.h"
#include "combat/Flamethrower.h"
#include "combat/LaserRenderer.h"
#include "combat/LaserShooting.h"
#include "combat/LightningShooting.h"
#include "combat/LightningStatic.h"
#include "combat/RocketLaserShooting.h"
#include "combat/StraightBullet.h"
#include "engine/EdgeCollider2D.h"
#include "engine/FindObjects.h"
#include "engine/LineRenderer.h"

#include <string>
#include <vector>

using namespace weapontest;

namespace {

// The laser cases fire with an amount of 2, so a burnt target loses 2 x 10 = 20 points in a
// volley.
constexpr float LASER_DAMAGE = 10;

// Fixture for all beams. The fighter stands at the bottom of the field at y -4, so its own beams
// run up through enemies placed above it, and enemy beams come down on it. Tests build a bare beam
// with MakeBeam, or a wired player weapon with PlayerBeam, and read the result from the line, its
// two end objects and the hit points. The enemy laser and fence fixtures build on this one.
struct Beams : WeaponField {
    void SetUp() override {
        WeaponField::SetUp();
        Game().TutorialInfo.FirstDamaged = false; // no first-hit hint pausing the match
        fighter->transform().SetPosition({0, -4, 0});
        Step();
    }

    // A beam object under `parent`: a line, a start end at its origin and a far end above.
    struct BeamParts {
        engine::GameObject* Object;
        engine::LineRenderer* Line;
        engine::GameObject* Start;
        engine::GameObject* Hit;
    };
    // The children take the beam's own origin, and the far end is then moved 5 units up; a beam
    // meant to point elsewhere has to move it again. The returned list must follow the order of
    // the fields, since Object, Start and Hit share a type and a swap would compile.
    static BeamParts MakeBeam(engine::Transform& parent, const std::string& name = "Beam") {
        engine::GameObject* beam = engine::GameObject::Create(name);
        beam->transform().SetParent(&parent, false);
        auto* line = beam->AddComponent<engine::LineRenderer>();
        auto* start = engine::GameObject::Create("Start");
        auto* hit = engine::GameObject::Create("Hit");
        start->transform().SetParent(&beam->transform(), false);
        hit->transform().SetParent(&beam->transform(), false);
        hit->transform().SetLocalPosition({0, 5, 0});
        return {beam, line, start, hit};
    }

    // A player's beam weapon E on a part of the fighter with the given record.
    template <class E> E* PlayerBeam(PartInfo info, BeamParts* parts = nullptr) {
        // The part is made first, so the emitter hangs on it; destroying the part later takes the
        // whole beam away with it.
        MainPart* part = FighterGun(info);
        BeamParts beam = MakeBeam(part->transform(), "Emitter");
        E* emitter = beam.Object->AddComponent<E>();
        emitter->LineRenderer = beam.Line;
        emitter->LaserStart = beam.Start;
        emitter->LaserHit = beam.Hit;
        // The line and both ends are filled in before this call, because Setup already writes the
        // width to the line.
        emitter->Setup(part, fighter);
        if (parts) *parts = beam;
        return emitter;
    }

    // The default of 1000 points is far above what the volleys here take, so targets survive and
    // the loss can be read off exactly.
    Enemy* Target(glm::vec3 at, CharacterType type, float hp = 1000) {
        Enemy* e = MakeEnemy(at, type, hp);
        e->SetLevel(0);
        return e;
    }
    // A level for an id that is not yet in the profile adds a new entry. The pointer is taken
    // after the vector has grown, as growth may move the elements.
    static void SaveTinyLevel(int id, int level) {
        std::vector<Part>& parts = Game().PlayerProfile.TinyParts;
        Part* p = Game().PlayerProfile.GetTinyInfo(id);
        if (!p) {
            parts.emplace_back();
            p = &parts.back();
            p->Id = id;
        }
        p->Level = level;
    }
};

TEST_F(Beams, LaserWidthGrowsWithTheBullets) {
    PartInfo info = Weapon(IngameType::ENEMY, 3, 0.5f);
    BeamParts beam{};
    auto* laser = PlayerBeam<LaserShooting>(info, &beam);
    EXPECT_FLOAT_EQ(beam.Line->StartWidth, 0.6f); // 0.3 + 3 x 0.5 x 0.2, set at Setup
    // Changed after Setup, so the new width shows only if it is worked out again on the volley:
    // 0.5 + 3 x 0.5 x 0.2 = 0.8.
    laser->BeginSize = 0.5f;
    RunToVolley(*laser);
    EXPECT_FLOAT_EQ(beam.Line->StartWidth, 0.8f); // and again every volley
}

// Which targets on the laser's line one volley burns, nearest first, for the kinds of gun.
TEST_F(Beams, LaserPiercesOnlySmallCraftAndOnlyFromTheMainGunOrTheStrongWing) {
    // `line` and `burnt` run side by side, so both need the same length in each row.
    struct Case {
        const char* what;
        PartType type;
        int id;
        int savedWingLevel;
        std::vector<CharacterType> line; // from the gun up
        std::vector<bool> burnt;
    };
    const auto S = CharacterType::ENEMY_SMALL, M = CharacterType::ENEMY_MEDIUM;
    // Only wing 4 depends on its saved level: at 9 it stops at the first small craft, at 10 it
    // goes through. Wing 3 pierces although the level saved for wing 4 is 0. A medium craft is
    // burnt and ends the beam, which is why the small one behind it in the first row is spared.
    const std::vector<Case> cases = {
        {"main gun, medium first", PartType::MAIN, 4, 0, {M, S}, {true, false}},
        {"main gun over two small", PartType::MAIN, 4, 0, {S, S, M}, {true, true, true}},
        {"wing 4 saved below 10", PartType::SUB, 4, 9, {S, S, M}, {true, false, false}},
        {"wing 4 saved at 10", PartType::SUB, 4, 10, {S, S, M}, {true, true, true}},
        {"another wing", PartType::SUB, 3, 0, {S, S, M}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level goes into the profile before the weapon is built, so it is there whenever the
        // weapon looks it up.
        SaveTinyLevel(4, c.savedWingLevel);
        PartInfo info = Weapon(IngameType::ENEMY, 2, 0.5f, static_cast<int>(LASER_DAMAGE));
        info.PartType = c.type;
        info.Id = c.id;
        BeamParts beam{};
        auto* laser = PlayerBeam<LaserShooting>(info, &beam);
        std::vector<Enemy*> targets;
        // The targets stand at y -1.5, 0 and 1.5 in the column of the gun, so all of them lie on
        // the line of the beam.
        for (size_t i = 0; i < c.line.size(); ++i)
            targets.push_back(Target({0, -1.5f + 1.5f * static_cast<float>(i), 0}, c.line[i]));
        Step();
        std::vector<float> before;
        for (Enemy* e : targets)
            before.push_back(e->CurrentHearth);
        RunToVolley(*laser);
        for (size_t i = 0; i < targets.size(); ++i)
            EXPECT_FLOAT_EQ(before[i] - targets[i]->CurrentHearth, c.burnt[i] ? LASER_DAMAGE * 2 : 0.0f)
                << "target " << i;
        // The drawn beam ends on the first thing it meets, except the main gun's, which goes on
        // through small craft to the first bigger one.
        const float firstBig = c.line[0] == M ? -1.75f : 1.25f;
        // What is drawn and what is burnt differ for a wing: even when it burns all three targets,
        // its line stops at the first.
        const float drawnTo = c.type == PartType::MAIN ? firstBig : -1.75f;
        EXPECT_NEAR(beam.Hit->transform().Position().y, drawnTo, 1e-3f);
        EXPECT_TRUE(beam.Line->IsEnabled());
        for (Enemy* e : targets)
            engine::Destroy(&e->gameObject());
        // The parent is the weapon part, so the gun and its beam go together. With the enemies
        // also gone, the next row starts with an empty column.
        engine::Destroy(&laser->gameObject().transform().Parent()->gameObject());
        match->ListEnemy.clear();
        Step();
    }
}

TEST_F(Beams, LaserIsDarkWhileTheShipMayNotShoot) {
    BeamParts beam{};
    PlayerBeam<LaserShooting>(Weapon(IngameType::ENEMY, 1, 0.5f), &beam);
    Step();
    EXPECT_TRUE(beam.Line->IsEnabled());
    EXPECT_TRUE(beam.Hit->ActiveSelf());
    // With no target the far end goes to the full drawing range, so an empty field still shows a
    // complete beam.
    EXPECT_NEAR(beam.Hit->transform().LocalPosition().y, LaserShooting::DRAW_RANGE,
                1e-4f); // nothing in the way
    // Taking away the permission to shoot must hide the line and both end objects within one
    // frame, without waiting for the next volley.
    fighter->IsShoot = false;
    Step();
    EXPECT_FALSE(beam.Line->IsEnabled());
    EXPECT_FALSE(beam.Hit->ActiveSelf());
    EXPECT_FALSE(beam.Start->ActiveSelf());
}

TEST_F(Beams, LightningStrikesTheWeakestAndWing2ChainsFromLevel10) {
    // Level 9 and level 10 stand on both sides of the limit, with the same four targets each time.
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        PartInfo info = Weapon(IngameType::ENEMY, 2, 0.5f, 10);
        info.PartType = PartType::SUB;
        info.Id = 2;
        BeamParts beam{};
        auto* bolt = PlayerBeam<LightningShooting>(info, &beam);
        // Set after Setup, so the level that counts is the one the part has when the volley comes,
        // not a copy taken earlier.
        bolt->WeaponParent->PartLevel = level;
        // With 500 points against 1000 this is the weakest, so the bolt must choose it. Two others
        // stand 1 unit from it and the last 2.5 units away, inside and outside the reach of the
        // chain.
        Enemy* weakest = Target({0, 2, 0}, CharacterType::ENEMY_SMALL, 500);
        Enemy* near1 = Target({1.0f, 2, 0}, CharacterType::ENEMY_MEDIUM);
        Enemy* near2 = Target({0, 3.0f, 0}, CharacterType::ENEMY_SMALL);
        Enemy* far = Target({2.5f, 2, 0}, CharacterType::ENEMY_SMALL);
        Step();
        std::vector<Enemy*> all{weakest, near1, near2, far};
        std::vector<float> before;
        for (Enemy* e : all)
            before.push_back(e->CurrentHearth);
        RunToVolley(*bolt);
        const bool chain = level >= 10;
        // 2 x 10 points; a chained target takes the full amount too, with nothing lost on the way.
        EXPECT_FLOAT_EQ(before[0] - weakest->CurrentHearth, 20.0f);
        EXPECT_FLOAT_EQ(before[1] - near1->CurrentHearth, chain ? 20.0f : 0.0f);
        EXPECT_FLOAT_EQ(before[2] - near2->CurrentHearth, chain ? 20.0f : 0.0f);
        EXPECT_FLOAT_EQ(before[3] - far->CurrentHearth, 0.0f);
        // Even when the strike chains, the main line keeps two points, from the emitter to the
        // first target.
        ASSERT_EQ(beam.Line->PositionCount(), 2);
        EXPECT_NEAR(glm::distance(beam.Line->GetPosition(1), weakest->transform().Position()), 0.0f, 0.15f);
        // A bolt lives 0.2 s.
        Step(static_cast<int>(LightningShooting::BOLT_TIME * 60) + 1);
        EXPECT_EQ(beam.Line->PositionCount(), 0);
        EXPECT_NEAR(beam.Hit->transform().LocalPosition().y, LightningShooting::REST_RANGE, 1e-4f);
        for (Enemy* e : all)
            engine::Destroy(&e->gameObject());
        engine::Destroy(&bolt->gameObject().transform().Parent()->gameObject());
        match->ListEnemy.clear();
        Step();
    }
}

// The volley still comes round without a target. It must leave the line with no points instead of
// pointing at the enemy far above the screen.
TEST_F(Beams, LightningWithoutATargetClearsTheBoltAndDealsNothing) {
    BeamParts beam{};
    auto* bolt = PlayerBeam<LightningShooting>(Weapon(IngameType::ENEMY, 1, 0.5f), &beam);
    Enemy* hidden = Target({0, 20, 0}, CharacterType::ENEMY_SMALL); // off screen: no target
    Step();
    const float hp = hidden->CurrentHearth;
    RunToVolley(*bolt);
    EXPECT_EQ(beam.Line->PositionCount(), 0);
    EXPECT_EQ(hidden->CurrentHearth, hp);
}

// An enemy with a laser gun straight down through the fighter's column.
struct EnemyLasers : Beams {
    Enemy* enemy = nullptr;
    MainPart* part = nullptr;
    EnemyLaserShooting* gun = nullptr;
    EnemyLaser* laser = nullptr;
    BeamParts beam{};
    // A burn takes twice this, so the tests expect 14 points for one and 42 for three.
    static constexpr float PART_DAMAGE = 7;

    void SetUp() override {
        Beams::SetUp();
        enemy = Target({0, 3, 0}, CharacterType::ENEMY_MEDIUM);
        part = MakeGun(enemy->gameObject(),
                       Weapon(IngameType::MAIN_FIGHTER, 1, 5.0f, static_cast<int>(PART_DAMAGE)));
        engine::GameObject* gunObj = engine::GameObject::Create("LaserGun");
        gunObj->transform().SetParent(&part->transform(), false);
        gun = gunObj->AddComponent<EnemyLaserShooting>();
        beam = MakeBeam(gunObj->transform(), "Laser");
        // MakeBeam puts the far end above the start; this laser fires downward, so the end is
        // moved 10 units below.
        beam.Hit->transform().SetLocalPosition({0, -10, 0});
        auto* box = beam.Object->AddComponent<engine::BoxCollider2D>();
        box->Size = {0.6f, 10.0f};
        // The box is centred 5 units down, so it covers the beam from the gun to its far end. From
        // the enemy at y 3 it reaches to -7, past the fighter at -4.
        box->Offset = {0, -5.0f};
        laser = beam.Object->AddComponent<EnemyLaser>();
        laser->LineRenderer = beam.Line;
        laser->LaserStart = beam.Start;
        laser->LaserHit = beam.Hit;
        laser->TimeDelay = 0.5f;
        laser->TimeShoot = 1.5f;
        // The laser begins hidden, and it is for the gun to switch it on when a warning is due.
        beam.Object->SetActive(false);
        gun->EnemyLasers.emplace_back(laser);
        // The level is set once the gun and its laser are in place, so that the start in the next
        // frame finds the enemy complete.
        enemy->SetLevel(0);
        Step(); // the enemy's start sets its gun up
    }
};

TEST_F(EnemyLasers, WarnsFaintAndHarmlessThenBurnsThreeTimesIn1point2Seconds) {
    const float hp = fighter->CurrentHearth;
    // Runs to half a second before the volley, a moment at which the warning must already be
    // showing.
    while (engine::Time::time() < gun->NextFire() - 0.5)
        Step();
    // The warning: shown, faint, thin, its trigger off.
    EXPECT_TRUE(beam.Object->ActiveSelf());
    EXPECT_NEAR(beam.Line->StartColor.a, EnemyLaser::WARNING_ALPHA, 1e-5f);
    EXPECT_FLOAT_EQ(beam.Line->StartWidth, laser->BeginSize);
    // The fighter stands in the beam the whole time, so it is the switched-off trigger that keeps
    // the warning harmless.
    EXPECT_FALSE(beam.Object->GetComponent<engine::Collider2D>()->IsEnabled());
    EXPECT_EQ(fighter->CurrentHearth, hp);
    EXPECT_EQ(beam.Line->PositionCount(), 2);

    RunToVolley(*gun);
    EXPECT_TRUE(laser->IsFiring());
    EXPECT_NEAR(beam.Line->StartColor.a, 1.0f, 1e-5f) << "opaque as soon as it burns";
    EXPECT_FLOAT_EQ(beam.Line->StartWidth, laser->ShootSize);
    // Standing in it for 1.2 s: burnt at 0, 0.5 and 1.0 s, each twice the part's damage.
    const float firing = fighter->CurrentHearth;
    // The loss is read right after the volley, so the first burn does not wait for the 0.5 s
    // between burns.
    EXPECT_FLOAT_EQ(hp - firing, 2 * PART_DAMAGE) << "the first burn comes on contact";
    // 72 - 2 = 70 frames is about 1.17 s: past the burn at 1.0 s and well before one could come at
    // 1.5 s.
    Step(static_cast<int>(1.2f * 60) - 2);
    EXPECT_FLOAT_EQ(hp - fighter->CurrentHearth, 3 * 2 * PART_DAMAGE);
    // Out of it, and the laser hides after TimeDelay + TimeShoot.
    Step(60);
    EXPECT_FALSE(beam.Object->ActiveSelf());
    EXPECT_FALSE(laser->IsFiring());
}

// Hiding the laser has to clear its firing state. If that were kept, the next volley could begin
// with a burning beam and the fighter would get no warning.
TEST_F(EnemyLasers, ALaserHiddenWhileFiringWarnsAgainOnTheNextVolley) {
    RunToVolley(*gun);
    ASSERT_TRUE(laser->IsFiring());
    beam.Object->SetActive(false); // its part went dark mid-shot
    EXPECT_FALSE(laser->IsFiring());
    while (engine::Time::time() < gun->NextFire() - 0.5)
        Step();
    EXPECT_TRUE(beam.Object->ActiveSelf());
    EXPECT_TRUE(laser->IsWarning());
    EXPECT_FALSE(beam.Object->GetComponent<engine::Collider2D>()->IsEnabled());
}

// Draw works out the tiling from the points the line already has and only then writes the new
// ones, so the tiling lags a frame behind the length. The fourth argument is the length of one
// repeat and the fifth the speed of the scroll.
TEST_F(EnemyLasers, BeamsAreDrawnWithTheTilingOfTheirLengthBeforeTheUpdate) {
    engine::LineRenderer* line = beam.Line;
    line->TextureOffset = {0.5f, 0};
    BeamLine::Draw(*line, {0, 0, 0}, {0, 6, 0}, 3.0f, 6.0f); // no points yet: length 0
    EXPECT_FLOAT_EQ(line->TextureScale.x, 0.0f);
    EXPECT_NEAR(line->TextureOffset.x, 0.4f, 1e-5f); // 0.5 - 1/60 x 6
    BeamLine::Draw(*line, {0, 0, 0}, {0, 12, 0}, 3.0f, 6.0f);
    EXPECT_FLOAT_EQ(line->TextureScale.x, 2.0f); // the 6 units drawn last frame
    BeamLine::Draw(*line, {0, 0, 0}, {0, 12, 0}, 3.0f, 6.0f);
    // The line was 12 units long after the second call, and 12 / 3 gives 4. Three draws have each
    // moved the offset by 0.1, from 0.5 down to 0.2.
    EXPECT_FLOAT_EQ(line->TextureScale.x, 4.0f);
    EXPECT_NEAR(line->TextureOffset.x, 0.2f, 1e-5f); // scrolled on, kept in [0, 1)
}

// An enemy with two posts and a fence between them.
struct Fence : Beams {
    // The posts are ordinary gun parts of one enemy, and the fence is tied to them: it runs from
    // one to the other and goes out when either is lost.
    Enemy* enemy = nullptr;
    MainPart* left = nullptr;
    MainPart* right = nullptr;
    LightningStatic* fence = nullptr;
    engine::GameObject* lines = nullptr;

    void SetUp() override {
        Beams::SetUp();
        enemy = MakeEnemy({0, 0, 0}, CharacterType::ENEMY_MEDIUM);
        PartInfo post = Weapon(IngameType::MAIN_FIGHTER, 1, 100.0f, 5);
        left = MakeGun(enemy->gameObject(), post);
        right = MakeGun(enemy->gameObject(), post);
        // The posts stand 3 units apart with the enemy's body between them, which gives the fence
        // its length and leaves wire free on both sides of the body.
        left->transform().SetLocalPosition({-1.5f, 0, 0});
        right->transform().SetLocalPosition({1.5f, 0, 0});
        lines = engine::GameObject::Create("Fence");
        // The fence is given no reference to its posts here; it hangs under the enemy that carries
        // them.
        lines->transform().SetParent(&enemy->transform(), false);
        fence = lines->AddComponent<LightningStatic>();
        fence->LineRenderer = lines->AddComponent<engine::LineRenderer>();
        auto* second = engine::GameObject::Create("Fence2");
        second->transform().SetParent(&lines->transform(), false);
        fence->LineRenderer2 = second->AddComponent<engine::LineRenderer>();
        lines->AddComponent<engine::EdgeCollider2D>();
        enemy->SetLevel(0);
        Step(2);
    }
};

TEST_F(Fence, ShocksOnEveryTouchAndGoesOutForGoodWithAPost) {
    ASSERT_TRUE(fence->IsOn());
    auto* edge = lines->GetComponent<engine::EdgeCollider2D>();
    // The collider has to follow the posts: its two points are expected at their places, -1.5 and
    // 1.5, and not at whatever it held when it was added.
    ASSERT_EQ(edge->Points.size(), 2u);
    EXPECT_NEAR(edge->Points[0].x, -1.5f, 1e-4f);
    EXPECT_NEAR(edge->Points[1].x, 1.5f, 1e-4f);
    auto* line2 = fence->LineRenderer2.Get();
    ASSERT_EQ(line2->PositionCount(), 2);
    EXPECT_NEAR(line2->GetPosition(0).x, 1.5f, 1e-4f);          // the second line runs back
    EXPECT_FLOAT_EQ(fence->LineRenderer->TextureScale.x, 1.5f); // 3 units, one repeat per 2

    const float impact = static_cast<float>(enemy->ImpactDamage());
    ASSERT_GT(impact, 0.0f);
    const float hp = fighter->CurrentHearth;
    // Each pass stays on the wire for three frames and then leaves. The total of two impacts shows
    // that entering costs points and that staying does not add more.
    for (int touch = 0; touch < 2; ++touch) {
        // The wire runs from -1.5 to 1.5, so at 0.9 the fighter touches it without also ramming
        // the enemy, which would cost points of its own.
        fighter->transform().SetPosition({0.9f, 0, 0}); // on the wire, clear of the body
        Step(3);
        fighter->transform().SetPosition({0.9f, -3, 0}); // off it
        Step(2);
    }
    EXPECT_FLOAT_EQ(hp - fighter->CurrentHearth, 2 * impact) << "no cooldown: every entry";

    // One fallen post is enough to put out the line, its second half and the collider, although
    // the other post still stands.
    left->OnHit(left->CurrentHearth + 1, false);
    Step(2);
    EXPECT_FALSE(fence->IsOn());
    EXPECT_FALSE(edge->IsEnabled());
    EXPECT_FALSE(line2->gameObject().ActiveInHierarchy());
    const float after = fighter->CurrentHearth;
    // The same spot that cost points twice before must now cost nothing.
    fighter->transform().SetPosition({0.9f, 0, 0});
    Step(3);
    EXPECT_EQ(fighter->CurrentHearth, after);
}

TEST_F(Beams, FlamethrowerBurstsOneSecondAfterEachVolleyForThreeSeconds) {
    Enemy* enemy = Target({0, 0, 0}, CharacterType::ENEMY_MEDIUM);
    MainPart* part = MakeGun(enemy->gameObject(), Weapon(IngameType::MAIN_FIGHTER, 1, 6.0f, 9));
    auto* body = engine::GameObject::Create("Body");
    body->transform().SetParent(&part->transform(), false);
    auto* bodySprite = body->AddComponent<engine::SpriteRenderer>();
    // The sprite of this body is what flashes as a warning before the flame, so its alpha is
    // watched below.
    part->AliveBody = body;
    auto* gun =
        MakeEmitter<CharacterShooting>(*part, &BulletTemplate<StraightBullet>("Unused", 0)->gameObject());
    bool ownCallback = false;
    // Set before the first frame, when the flame attaches itself to the gun. The flame has to keep
    // a callback that is already there and run it along with its own.
    gun->ShootCallBack = [&ownCallback]() { ownCallback = true; };
    auto* flameObj = engine::GameObject::Create("Flame");
    flameObj->transform().SetParent(&part->transform(), false);
    auto* flameSprite = flameObj->AddComponent<engine::SpriteRenderer>();
    flameObj->AddComponent<engine::BoxCollider2D>()->Size = {1, 1};
    auto* flame = flameObj->AddComponent<Flamethrower>();
    enemy->SetLevel(0);
    Step();
    // The fighter never moves from here, so any change in its hit points comes from the flame
    // going on or off and not from stepping into it.
    fighter->transform().SetPosition({0, 0, 0}); // standing in the flame's place all along
    Step();
    EXPECT_FALSE(flame->IsBurning());
    EXPECT_FALSE(flameSprite->IsEnabled());
    const float hp = fighter->CurrentHearth;
    EXPECT_EQ(flame->MainPart.Get(), part);

    RunToVolley(*gun);
    EXPECT_TRUE(ownCallback) << "the gun's own callback still runs";
    Step(5);
    EXPECT_LT(bodySprite->Color.a, 1.0f) << "the part flashes";
    EXPECT_FALSE(flame->IsBurning());
    EXPECT_EQ(fighter->CurrentHearth, hp) << "harmless before it shows";
    // With the 5 frames before, 65 frames have passed since the volley, just over the one second
    // of warning. The flame is lit and the part has its full alpha back.
    Step(60);
    EXPECT_TRUE(flame->IsBurning());
    EXPECT_TRUE(flameSprite->IsEnabled());
    EXPECT_FLOAT_EQ(bodySprite->Color.a, 1.0f);
    // Three seconds in it: a burn every 0.5 s, each the part's damage.
    Step(3 * 60);
    EXPECT_FALSE(flame->IsBurning());
    // Burns of 9 points every 0.5 s over 3 s make 6. One more or less is allowed, because a burn
    // may fall just inside or outside the first and last frames.
    const float burns = (hp - fighter->CurrentHearth) / 9.0f;
    EXPECT_NEAR(burns, 6.0f, 1.0f);
    const float out = fighter->CurrentHearth;
    Step(60);
    EXPECT_EQ(fighter->CurrentHearth, out);
}

TEST_F(Beams, RocketBatteryAimsASecondThenFiresOutwardAndDropsTheSight) {
    auto* rocket = BulletTemplate<StraightBullet>("Rocket", 0);
    // A long life keeps the rockets in the air, so that all three can be counted at the end.
    rocket->TimeAlive = 10;
    Enemy* enemy = Target({0, 2, 0}, CharacterType::ENEMY_MEDIUM);
    MainPart* part =
        MakeGun(enemy->gameObject(), Weapon(IngameType::MAIN_FIGHTER, 3, 5.0f, 5, 0.01f), {{0.5f, -0.5f, 0}});
    auto* battery = MakeEmitter<RocketLaserShooting>(*part, &rocket->gameObject());
    auto* launcher = engine::GameObject::Create("Launcher");
    launcher->transform().SetParent(&part->transform(), false);
    launcher->transform().SetLocalPosition({0, 0.2f, 0});
    auto* sight = engine::GameObject::Create("Sight");
    sight->transform().SetParent(&part->transform(), false);
    battery->Gun = launcher;
    battery->Laser = sight;
    enemy->SetLevel(0);
    Step();
    EXPECT_FALSE(sight->ActiveSelf());
    // The launcher's resting place is remembered at the start, since the kick moves it and it has
    // to come back to exactly this height.
    EXPECT_FLOAT_EQ(battery->OrigilGunPos.y, 0.2f);

    RunToVolley(*battery);
    EXPECT_TRUE(sight->ActiveSelf());
    EXPECT_TRUE(Flying().empty()) << "nothing for the first second";
    Step(55);
    EXPECT_TRUE(Flying().empty());
    // 55 frames have gone by without a shot. The first rocket may come in any of the next ten,
    // which puts it at one second give or take a few frames.
    for (int i = 0; i < 10 && Flying().empty(); ++i)
        Step();
    EXPECT_EQ(Flying().size(), 1u) << "the first rocket a second after the volley";
    // The headings were fixed as the aim ended: the muzzle swinging to the left now turns none.
    part->Guns[0]->SetLocalPosition({-0.5f, -0.5f, 0});
    Step();
    EXPECT_GT(launcher->transform().LocalPosition().y, 0.2f) << "the launcher kicks";
    Step(20);
    EXPECT_EQ(Flying().size(), 3u);
    EXPECT_FALSE(sight->ActiveSelf());
    // The sight is off and the launcher is back at rest once the last rocket has gone.
    EXPECT_FLOAT_EQ(launcher->transform().LocalPosition().y, 0.2f);
    // Out through a muzzle right of and below the emitter: atan(-1) - 90 = -135, +-2.
    for (Bullet* b : Flying()) {
        // The muzzle lies at -45 degrees from the right, and measured from straight up that is
        // -135: down and to the right. Norm brings the expected angle into the same range as the
        // measured one, and the extra 0.01 covers rounding.
        const float a = AngleOf(b->transform());
        EXPECT_NEAR(a, Norm(-135.0f), 2.01f);
    }
    EXPECT_FLOAT_EQ(RocketLaserShooting::OutwardAngle({-1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(RocketLaserShooting::OutwardAngle({1, 0}), 90.0f); // level to the right: +90 too
}

TEST_F(Beams, LaserRendererOnlyDrawsBetweenItsEnds) {
    BeamParts beam = MakeBeam(fighter->transform(), "Scripted");
    // The beam is off while the component is added and its fields are filled, so it does not run
    // half wired.
    beam.Object->SetActive(false);
    auto* renderer = beam.Object->AddComponent<LaserRenderer>();
    renderer->LineRenderer = beam.Line;
    renderer->LaserStart = beam.Start;
    renderer->LaserHit = beam.Hit;
    renderer->LaserSize = 0.7f;
    beam.Line->SetPositionCount(2);
    beam.Object->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(beam.Line->StartWidth, 0.7f);
    ASSERT_EQ(beam.Line->PositionCount(), 2);
    EXPECT_NEAR(beam.Line->GetPosition(1).y, beam.Hit->transform().Position().y, 1e-4f);
    EXPECT_FLOAT_EQ(beam.Line->TextureScale.x, 0.0f) << "switched on with no points: no old length";
    Step();
    // MakeBeam set the far end 5 units away, and one repeat is 3 units long, so the second frame
    // tiles by 5 / 3.
    EXPECT_NEAR(beam.Line->TextureScale.x, 5.0f / 3.0f, 1e-4f);
}

} // namespace

namespace {

// The beam gallery: the laser ship and its laser wings shine, the lightning escorts strike,
// the laser tower burns and the fence stands.
TEST(BeamGallery, EveryBeamFires) {
    // The settings and session data are shared by the whole process. They are cleared first, so
    // that progress left by another test cannot change which weapons the scene shows, and again at
    // the end for the tests that follow.
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
    Preference::Instance().DataGame = DataGame();
    DataManager::Instance().ResetSession();
    DataManager::Instance().CardsData = nullptr;
    {
        // The world lives in its own block and is torn down before the shared settings are reset
        // below.
        engine::World world;
        engine::Physics2D::Install(world);
        ASSERT_TRUE(world.LoadScene("BeamGallery"));
        // A bolt lasts 0.2 s and the tower burns only part of the time, so a single look could
        // miss them. These add up over 300 frames, one for each beam seen active in a frame, and
        // only have to end above 0.
        int bolts = 0, burning = 0;
        for (int f = 0; f < 300; ++f) {
            world.Step(fieldtest::DT);
            // The lists are built anew in each frame, so that no pointer is kept to an object that
            // may have gone in between.
            std::vector<LightningShooting*> lightning;
            engine::FindObjectsOfType(lightning);
            for (LightningShooting* l : lightning)
                if (BeamLine::HasPoints(l->LineRenderer.Get())) ++bolts;
            std::vector<EnemyLaser*> lasers;
            engine::FindObjectsOfType(lasers);
            for (EnemyLaser* l : lasers)
                if (l->IsFiring()) ++burning;
        }
        std::vector<LaserShooting*> lasers;
        engine::FindObjectsOfType(lasers);
        ASSERT_EQ(lasers.size(), 3u); // the ship's and its two wings'
        // The lasers shine without a break while the ship may shoot, so one look at the end is
        // enough for them.
        for (LaserShooting* l : lasers)
            EXPECT_TRUE(l->LineRenderer->IsEnabled());
        EXPECT_GT(bolts, 0);
        EXPECT_GT(burning, 0);
        std::vector<LightningStatic*> fences;
        engine::FindObjectsOfType(fences);
        ASSERT_EQ(fences.size(), 1u);
        EXPECT_TRUE(fences[0]->IsOn());
    }
    Preference::ResetInstance();
    engine::PrefStore::Instance().Close();
}

} // namespace
