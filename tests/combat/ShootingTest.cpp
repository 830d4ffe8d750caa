// Weapon emitters: the firing timer, volley shapes, delayed shots and their sounds' inputs,
// driven through the headless play field.
#include "WeaponFixture.h"
#include "combat/ConeShooting.h"
#include "combat/EnemyStraightShooting.h"
#include "combat/FollowTargetBullet.h"
#include "combat/FollowTargetBulletAdvance.h"
#include "combat/OrbShooting.h"
#include "combat/RocketShooting.h"
#include "combat/SecondShooting.h"
#include "combat/SphereShooting.h"
#include "combat/StraightBullet.h"
#include "combat/StraightShooting.h"
#include "combat/SubConeShooting.h"
#include "combat/Tiny6Skill.h"
#include "engine/FindObjects.h"
#include "engine/LineRenderer.h"
#include "tests/support/FreshGame.h"

#include <map>

using namespace weapontest;

namespace {

// How the muzzle of a volley is set: its own turn and its scale (a mirrored muzzle has x
// scale -1, one turned upside down y scale -1).
struct Muzzle {
    // Degrees about z, set as the muzzle's local turn.
    float Turn = 0;
    glm::vec2 Scale{1, 1};
};
// One row of a volley table. Enemy and Flip are copied to the emitter, At is applied to its first
// muzzle, and Headings may be negative because they are normalised when compared.
struct VolleyCase {
    const char* Name;
    bool Enemy, Flip;
    Muzzle At;
    std::vector<float> Headings; // bullet 0 first
};

// Tests build a gun that fires copies of `round`, run the world to its next volley and read the
// headings of the bullets in flight. Headings are in degrees with 0 pointing up; an enemy's fan is
// centred on 180, a player's on 0.
struct Shooting : WeaponField {
    StraightBullet* round = nullptr;
    void SetUp() override {
        WeaponField::SetUp();
        round = BulletTemplate<StraightBullet>("Round", 0); // volley shapes only: no contacts
        // Bullets must still be there when they are counted, which in some tests is seconds after
        // they left.
        round->TimeAlive = 10;
    }
    // The type names the side being fired at, so an enemy's gun carries MAIN_FIGHTER and the
    // fighter's own guns below carry ENEMY.
    PartInfo EnemyWeapon(int bullets, float interval = 1.0f) {
        return Weapon(IngameType::MAIN_FIGHTER, bullets, interval, 10, 0.01f);
    }
    // A fan that fires every bullet at once.
    ConeShooting* Fan(int bullets, glm::vec3 at = {0, 2, 0}) {
        auto* fan = EnemyGun<ConeShooting>(at, EnemyWeapon(bullets), &round->gameObject());
        fan->IsDelay = false;
        fan->IsRotateParent = false;
        return fan;
    }
    // Brings a list into the form FlyingAngles is compared in: {-90, 90, 0, 180} becomes {0, 90,
    // 180, 270}.
    static std::vector<float> Expect(std::initializer_list<float> angles) {
        std::vector<float> v;
        for (float a : angles)
            v.push_back(Norm(a));
        std::sort(v.begin(), v.end());
        return v;
    }
    // Compares headings without regard to firing order; ExpectInOrder is the one that checks the
    // sequence. The size is asserted first so that the loop cannot index past the end, and a
    // failed ASSERT leaves only this helper, not the calling test.
    void ExpectAngles(const std::vector<float>& expected) {
        std::vector<float> got = FlyingAngles();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], 0.01f) << "bullet " << i;
    }
    void ClearBullets() {
        for (Bullet* b : Flying())
            b->Destruction();
    }

    // Shots this far apart leave in different frames, so the order of a volley is seen.
    static constexpr float GAP = 0.05f;
    // Random delay would shuffle the order, and the arrow pattern would send bullets out in pairs,
    // so both are off. Five bullets then need 4 × 0.05 = 0.2 s, about 12 frames, well inside the
    // 60 that HeadingsOfAVolley waits.
    static void SpreadOut(ConeShooting& fan) {
        fan.IsDelay = true;
        fan.IsRandomDelay = false;
        fan.IsArrow = false;
        fan.DelayBullet = GAP;
    }
    // The next volley of `emitter` (shots spread out) from its first muzzle set as `muzzle`:
    // the bullets' headings in the order they left.
    template <class E>
    std::vector<float> HeadingsOfAVolley(E& emitter, const Muzzle& muzzle, size_t bullets) {
        engine::Transform& gun = *emitter.WeaponParent->Guns[0].Get();
        // The muzzle has to be set before the volley is run, since the headings are worked out
        // from its turn and scale.
        gun.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, muzzle.Turn));
        gun.SetLocalScale(glm::vec3(muzzle.Scale, 1.0f));
        RunToVolley(emitter);
        std::vector<Bullet*> seen;
        std::vector<float> headings;
        // The first pass looks before stepping, so the bullet that leaves in the volley's own
        // frame is caught. The limit of 60 frames ends the wait when too few bullets come, and the
        // caller's size check then fails.
        for (int f = 0; f < 60 && headings.size() < bullets; ++f) {
            std::vector<Bullet*> fresh;
            // The order of Flying() is not relied on: a bullet is new if its pointer has not been
            // seen in an earlier frame.
            for (Bullet* b : Flying())
                if (std::find(seen.begin(), seen.end(), b) == seen.end()) fresh.push_back(b);
            EXPECT_LE(fresh.size(), 1u) << "two shots left in one frame: their order is unknown";
            for (Bullet* b : fresh) {
                seen.push_back(b);
                headings.push_back(AngleOf(b->transform()));
            }
            Step();
        }
        return headings;
    }
    // Only the expected side is normalised here, so a table entry of -24 is compared as 336.
    static void ExpectInOrder(const std::vector<float>& got, const std::vector<float>& expected) {
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], Norm(expected[i]), 0.01f) << "bullet " << i;
    }
};

TEST_F(Shooting, FanIsCentredOnTheMuzzle) {
    // Five bullets 12 degrees apart. Unflipped, bullet i heads z + (i - 2) x 12 + E; flipped
    // (Flip, or a mirrored muzzle), E + (2 - i) x 12, whatever the muzzle's turn; a muzzle
    // upside down sends each bullet at 180 - r.
    const VolleyCase cases[] = {
        {"enemy", true, false, {}, {156, 168, 180, 192, 204}},
        {"player", false, false, {}, {-24, -12, 0, 12, 24}},
        {"enemy, muzzle turned 30", true, false, {30}, {186, 198, 210, 222, 234}},
        {"Flip: the turn is not used and the sweep runs back", true, true, {30}, {204, 192, 180, 168, 156}},
        {"player, Flip", false, true, {30}, {24, 12, 0, -12, -24}},
        {"mirrored muzzle", true, false, {30, {-1, 1}}, {204, 192, 180, 168, 156}},
        {"muzzle x scale -0.8 rounds to -1", true, false, {30, {-0.8f, 1}}, {204, 192, 180, 168, 156}},
        {"muzzle x scale -0.4 is not mirrored", true, false, {30, {-0.4f, 1}}, {186, 198, 210, 222, 234}},
        {"muzzle upside down: 180 - r", true, false, {30, {1, -1}}, {-6, -18, -30, -42, -54}},
        {"mirrored and upside down", true, false, {30, {-1, -1}}, {-24, -12, 0, 12, 24}},
    };
    // In the formulas above z is the muzzle's turn, r the heading before the upside-down rule, and
    // E is 180 for an enemy and 0 for a player. Bullet 0 of an enemy turned 30 heads 30 - 24 + 180
    // = 186; flipped it heads 180 + 24 = 204; upside down 180 - 186 = -6.
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ConeShooting* fan = Fan(5);
        fan->IsEnemyShooting = c.Enemy;
        fan->Flip = c.Flip;
        SpreadOut(*fan);
        ExpectInOrder(HeadingsOfAVolley(*fan, c.At, 5), c.Headings);
        ClearBullets();
        // The whole enemy is removed and a frame is run before the next case, so that one gun at a
        // time puts bullets in the field.
        engine::Destroy(fan->WeaponParent->Character->GetGameObject());
        Step();
    }
}

// The balance report reads how dense a boss's fire is from the shots its guns fire.
TEST_F(Shooting, OnlyABossCountsItsShots) {
    MatchData& match = DataManager::Instance().MatchData;
    match.BossShots = 0;
    ConeShooting* fan = Fan(5);
    RunToVolley(*fan);
    EXPECT_EQ(Flying().size(), 5u);
    EXPECT_EQ(match.BossShots, 0) << "an ordinary enemy";
    ClearBullets();
    // The type is changed on the living enemy, so the same gun that counted nothing adds its 5
    // shots on the next volley.
    fan->WeaponParent->Character->CharacterInfo.CharacterType = CharacterType::ENEMY_BOSS;
    RunToVolley(*fan);
    EXPECT_EQ(match.BossShots, 5);
}

TEST_F(Shooting, CrowdedFanNarrowsForGood) {
    ConeShooting* fan = Fan(20);
    RunToVolley(*fan);
    EXPECT_FLOAT_EQ(fan->Angle, 9.0f); // min(12, 180 / 20)
    EXPECT_EQ(Flying().size(), 20u);
    ClearBullets();
    // With 5 bullets there is room for 180 / 5 = 36 degrees each, so a fan that started again from
    // 12 would use 12. The narrowed 9 was written back to Angle and stays, giving 180 + (i - 2) ×
    // 9.
    fan->WeaponParent->PartInfo.BulletAmount = fan->WeaponParent->PartInfo.MaxBulletAmount = 5;
    RunToVolley(*fan);
    EXPECT_FLOAT_EQ(fan->Angle, 9.0f);
    ExpectAngles(Expect({162, 171, 180, 189, 198}));
}

// Bullet i waits |i - 2| × 0.04 s, so the middle one leaves first and the others follow in pairs,
// one on each side.
TEST_F(Shooting, ArrowFanSendsTheMiddleBulletFirst) {
    ConeShooting* fan = Fan(5);
    fan->IsDelay = true;
    fan->IsRandomDelay = false;
    fan->IsArrow = true;
    fan->DelayBullet = 0.04f;
    const double due = fan->NextFire();
    // Steps by hand up to the frame in which the volley falls due, because that frame's time is
    // the zero from which the delays are measured. The count of 600 only keeps a gun that never
    // comes due from looping forever.
    for (int i = 0; i < 600 && engine::Time::time() < due; ++i)
        Step();
    const double volley = engine::Time::time();
    std::map<int, double> born; // angle -> when its bullet appeared
    for (int f = 0; f < 20; ++f) {
        Step();
        for (Bullet* b : Flying()) {
            int a = static_cast<int>(std::lround(AngleOf(b->transform())));
            // Only the first sighting is kept, as a bullet is seen again in each later frame.
            // Whole degrees are enough as a key with headings 12 apart.
            if (!born.count(a)) born[a] = engine::Time::time() - volley;
        }
    }
    const std::map<int, double> delays = {{156, 0.08}, {168, 0.04}, {180, 0.0}, {192, 0.04}, {204, 0.08}};
    ASSERT_EQ(born.size(), delays.size());
    for (auto [angle, delay] : delays) {
        SCOPED_TRACE(angle);
        // A shot fires in the first frame at or after its moment, never in its volley's frame.
        EXPECT_GE(born[angle], std::max(delay, double(fieldtest::DT)) - 1e-6);
        // The window is one frame wide. At 60 frames a second the shot delayed by 0.04 s leaves in
        // the third frame, at 0.05, and the one delayed by 0.08 in the fifth, at 0.083. The middle
        // shot, with no delay, leaves one frame after the volley.
        EXPECT_LT(born[angle], delay + fieldtest::DT + 1e-6);
    }
}

TEST_F(Shooting, RowIsSpacedAndBowsForward) {
    // Ten bullets 0.15 apart span 9 × 0.15 = 1.35, so the ends lie 0.675 either side of the
    // centre. A row of three is set wider, at 0.23, and a single bullet stays on the muzzle.
    EXPECT_NEAR(StraightShooting::RowOffset(0, 10).x, -0.675f, 1e-5f);
    EXPECT_NEAR(StraightShooting::RowOffset(9, 10).x, 0.675f, 1e-5f);
    EXPECT_NEAR(StraightShooting::RowOffset(1, 10).x - StraightShooting::RowOffset(0, 10).x, 0.15f, 1e-5f);
    EXPECT_NEAR(StraightShooting::RowOffset(1, 3).x - StraightShooting::RowOffset(0, 3).x, 0.23f, 1e-5f);
    EXPECT_EQ(StraightShooting::RowOffset(0, 1), glm::vec2(0, 0));

    // Through a real volley: all at once, pointing up, the middle ahead by up to 0.6.
    auto* row = EnemyGun<StraightShooting>({0, 2, 0}, EnemyWeapon(10), &round->gameObject());
    RunToVolley(*row);
    std::vector<Bullet*> bullets = Flying();
    ASSERT_EQ(bullets.size(), 10u);
    float top = -1;
    for (Bullet* b : bullets) {
        // Taken relative to the gun at (0, 2, 0), so that it can be compared with the row's own
        // offsets.
        glm::vec3 p = b->transform().Position() - glm::vec3(0, 2, 0);
        EXPECT_LE(std::abs(p.x), 0.6751f);
        EXPECT_GE(p.y, -1e-4f);
        EXPECT_LE(p.y, 0.6f + 1e-4f);
        EXPECT_NEAR(AngleOf(b->transform()), 0.0f, 0.01f);
        top = std::max(top, p.y);
    }
    // An even row has no bullet at the exact centre, so the peak is sin(80 deg) × 0.6 = 0.591 and
    // not the full 0.6.
    EXPECT_GT(top, 0.58f); // sin(4/9 x 180 deg) x 0.6
}

TEST_F(Shooting, ChevronStepsOutThenBack) {
    // Unflipped, a running offset s steps out by 12 up to the middle bullet and back
    // (+12, +24, +12, 0, -12) and bullet i heads E + s + z; flipped (Flip, or a mirrored
    // muzzle), E + (2 - i) x 12; a muzzle upside down sends each bullet at 180 - r.
    const VolleyCase cases[] = {
        {"enemy", true, false, {}, {192, 204, 192, 180, 168}},
        {"player, muzzle turned 30", false, false, {30}, {42, 54, 42, 30, 18}},
        {"Flip", true, true, {30}, {204, 192, 180, 168, 156}},
        {"mirrored muzzle", true, false, {30, {-1, 1}}, {204, 192, 180, 168, 156}},
        {"muzzle upside down: 180 - r", true, false, {30, {1, -1}}, {-42, -54, -42, -30, -18}},
    };
    // Worked for bullet 0: an enemy's heads 180 + 12 = 192, a player's on a muzzle turned 30 heads
    // 0 + 12 + 30 = 42, and an enemy's on an upside-down muzzle turned 30 heads 180 - 222 = -42.
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* chevron = EnemyGun<SubConeShooting>({0, 2, 0}, EnemyWeapon(5), &round->gameObject());
        chevron->IsEnemyShooting = c.Enemy;
        chevron->Flip = c.Flip;
        // GAP is set directly because SpreadOut takes only a fan.
        chevron->DelayBullet = GAP;
        ExpectInOrder(HeadingsOfAVolley(*chevron, c.At, 5), c.Headings);
        ClearBullets();
        engine::Destroy(chevron->WeaponParent->Character->GetGameObject());
        Step();
    }
}

TEST_F(Shooting, RadialBurstLeavesThroughEachMuzzle) {
    // The angle turns "up" onto the given direction, counter-clockwise positive, so right is -90
    // and left is 90. Straight down may come out as 180 or -180, hence the Norm, and a muzzle at
    // the very centre, which has no direction, gives 0.
    EXPECT_FLOAT_EQ(SphereShooting::RadialAngle({1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(SphereShooting::RadialAngle({-1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(SphereShooting::RadialAngle({0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(Norm(SphereShooting::RadialAngle({0, -1})), 180.0f);
    EXPECT_FLOAT_EQ(SphereShooting::RadialAngle({0, 0}), 0.0f);

    // One bullet per muzzle, with the four muzzles placed right, left, above and below the gun's
    // centre.
    auto* burst = EnemyGun<SphereShooting>({0, 2, 0}, EnemyWeapon(1), &round->gameObject(),
                                           {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}});
    RunToVolley(*burst);
    ExpectAngles(Expect({-90, 90, 0, 180}));
}

TEST_F(Shooting, OrbRingFiresRowsAlongEvenDirections) {
    // In orb mode the bullet amount is the number of directions, 360 / 4 = 90 degrees apart, and
    // NumBulletOrb is how many bullets follow one another along each.
    auto* ring = EnemyGun<SphereShooting>({0, 2, 0}, EnemyWeapon(4), &round->gameObject());
    ring->IsOrb = true;
    ring->NumBulletOrb = 3;
    ring->TimeDelay = 0.05f;
    RunToVolley(*ring);
    // The later bullets of each row leave 0.05 s apart, so these ten frames let the whole ring of
    // 12 get out before it is counted.
    for (int i = 0; i < 10; ++i)
        Step();
    std::map<int, int> perAngle;
    for (float a : FlyingAngles())
        perAngle[static_cast<int>(std::lround(a))]++;
    EXPECT_EQ(perAngle, (std::map<int, int>{{0, 3}, {90, 3}, {180, 3}, {270, 3}}));
}

TEST_F(Shooting, StreamScatterStaysWithinHalfTheMaxAngle) {
    // The scatter is drawn in whole degrees from -15 to 14, 30 values with the upper end left out.
    // The checks below want both ends to turn up: in 150 draws a given value is missed about 0.6 %
    // of the time, and a smaller amount would miss it far more often.
    auto* stream = EnemyGun<EnemyStraightShooting>({0, 2, 0}, EnemyWeapon(150), &round->gameObject());
    stream->RandomAngle = true;
    stream->MaxAngle = 30;
    stream->TimeDelay = 0.001f;
    RunToVolley(*stream);
    Step(12); // the stream takes 0.15 s
    std::vector<float> angles = FlyingAngles();
    ASSERT_EQ(angles.size(), 150u);
    float lo = 999, hi = -999;
    for (float a : angles) {
        float deviation = a - 180.0f; // straight down the enemy's facing
        EXPECT_EQ(deviation, std::round(deviation));
        lo = std::min(lo, deviation);
        hi = std::max(hi, deviation);
    }
    EXPECT_EQ(lo, -15.0f);
    EXPECT_EQ(hi, 14.0f);
}

TEST_F(Shooting, StunnedGunNeitherFiresNorWarns) {
    ConeShooting* fan = Fan(3);
    fan->WeaponParent->PartInfo.AttackSpeed = 3; // the warning shows the last second of three
    auto* warning = engine::GameObject::Create("Warning");
    fan->EffectBeforeShoot = warning;
    // Setup is run again because the warning was attached after the gun was built; it leaves the
    // warning hidden.
    fan->Setup(fan->WeaponParent.Get(), fan->CharacterParent.Get());
    EXPECT_FALSE(warning->ActiveSelf());
    fan->CharacterParent->IsShoot = false;
    // Three seconds, a whole interval, so a gun that was free to shoot would have warned and
    // fired.
    Step(180);
    EXPECT_TRUE(Flying().empty());
    EXPECT_FALSE(warning->ActiveSelf());

    // Overdue once it may shoot again: it fires at once and hides the warning.
    fan->CharacterParent->IsShoot = true;
    // Two frames are enough only because the timer was not restarted by the stun; a fresh interval
    // would take three seconds.
    Step(2);
    EXPECT_EQ(Flying().size(), 3u);
    EXPECT_FALSE(warning->ActiveSelf());
    // The warning shows during the last second before the next volley.
    while (engine::Time::time() < fan->NextFire() - 1.1)
        Step();
    EXPECT_FALSE(warning->ActiveSelf());
    // From 1.1 s before the volley, 12 frames or 0.2 s lead to 0.9 s before it, just across the
    // one-second mark.
    Step(12);
    EXPECT_TRUE(warning->ActiveSelf());
}

TEST_F(Shooting, AlternateWeaponTakesEveryOtherVolley) {
    ConeShooting* fan = Fan(2);
    auto* laser = engine::GameObject::Create("Laser");
    laser->transform().SetParent(&fan->transform(), false);
    auto* second = laser->AddComponent<SecondShooting>();
    second->TimeDelay = 0.1f;
    second->TimeShoot = 0.2f;
    // The alternate weapon starts hidden, so finding it active after a volley means that the
    // volley switched it on.
    laser->SetActive(false);
    fan->SecondShooting = second;

    std::vector<std::string> volleys;
    for (int v = 0; v < 4; ++v) {
        size_t before = Flying().size();
        RunToVolley(*fan);
        // Bullets of earlier volleys are still flying, so a normal volley shows as a rise in the
        // count and not as a count above zero.
        volleys.push_back(Flying().size() > before ? "normal" : (laser->ActiveSelf() ? "alternate" : "none"));
    }
    EXPECT_EQ(volleys, (std::vector<std::string>{"normal", "alternate", "normal", "alternate"}));
    // Half a second against the 0.1 + 0.2 s that the alternate weapon takes.
    Step(30); // the alternate weapon hides itself after its delay and shot time
    EXPECT_FALSE(laser->ActiveSelf());
}

TEST_F(Shooting, NonsenseTemplateValuesNeitherCrashNorHang) {
    // A fire interval of 0: no faster than the floor, and the timer keeps moving.
    ConeShooting* fast = Fan(1);
    fast->WeaponParent->PartInfo.AttackSpeed = 0;
    Step(120);
    EXPECT_GE(fast->NextFire(), engine::Time::time());
    // 120 frames are 2 s, so the floor allows 2.0 / MIN_FIRE_INTERVAL volleys; the 2 extra cover
    // the ends of the span. The lower bound below shows that the gun did not stall instead.
    EXPECT_LE(Flying().size(), size_t(2.0 / CharacterShooting::MIN_FIRE_INTERVAL + 2));
    EXPECT_GT(Flying().size(), 10u);
    // This gun stays in the field, so it is silenced before the bullets are cleared. Otherwise its
    // shots would spoil the empty check at the end.
    fast->CharacterParent->IsShoot = false;
    Step();
    ClearBullets();

    // Zero and negative amounts and waves: nothing fired.
    ConeShooting* none = Fan(0);
    ConeShooting* negative = Fan(-4);
    auto* waveless = Fan(3);
    waveless->NumWave = -2;
    auto* orb = EnemyGun<SphereShooting>({1, 2, 0}, EnemyWeapon(-1), &round->gameObject());
    orb->IsOrb = true;
    auto* rows = EnemyGun<StraightShooting>({1, 2, 0}, EnemyWeapon(0), &round->gameObject());
    (void)none, (void)negative, (void)orb, (void)rows;
    // Three seconds give these one-second guns several chances to fire.
    Step(180);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(Shooting, PendingShotsGoWithTheirGun) {
    ConeShooting* slow = Fan(4);
    slow->IsDelay = true;
    slow->IsRandomDelay = false;
    slow->DelayBullet = 0.3f;
    // The four shots are due at 0, 0.3, 0.6 and 0.9 s, so one has left and three are waiting.
    RunToVolley(*slow);
    EXPECT_EQ(Flying().size(), 1u);
    EXPECT_EQ(slow->PendingShotCount(), 3u);
    engine::Destroy(slow->GetGameObject());
    // One second runs past 0.9 s, when the last waiting shot would have left.
    Step(60);
    EXPECT_EQ(Flying().size(), 1u);

    // A hidden gun forgets what it had ordered.
    ClearBullets();
    ConeShooting* hidden = Fan(4);
    hidden->IsDelay = true;
    hidden->IsRandomDelay = false;
    hidden->DelayBullet = 0.3f;
    RunToVolley(*hidden);
    hidden->gameObject().SetActive(false);
    Step(60);
    hidden->gameObject().SetActive(true);
    // Shooting is switched off as the gun is shown again, so a second bullet could come only from
    // the old orders and not from a new volley.
    hidden->CharacterParent->IsShoot = false;
    Step(60);
    EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(Shooting, PlayerRocketsStartBackwardsAndHomeOnTheWeakest) {
    auto* rocket = BulletTemplate<FollowTargetBullet>("Rocket");
    auto* advance = BulletTemplate<FollowTargetBulletAdvance>("RocketAdvance");
    // The two enemies mirror each other at x = 1 and x = -1, and differ in hit points, 20 against
    // 200, which is what the choice of target has to follow.
    Enemy* weak = MakeEnemy({1, 3, 0}, CharacterType::ENEMY_SMALL, 20);
    Enemy* strong = MakeEnemy({-1, 3, 0}, CharacterType::ENEMY_SMALL, 200);
    weak->SetLevel(0);
    strong->SetLevel(0);
    PartInfo info = Weapon(IngameType::ENEMY, 3, 1.0f, 10, 0.01f);
    info.PartType = PartType::SUB;
    info.Id = 0;
    MainPart* wing = MakeGun(fighter->gameObject(), info);
    auto* salvo = MakeEmitter<RocketShooting>(*wing, &rocket->gameObject());
    salvo->RocketBullet.Set(&rocket->gameObject(), "Rocket");
    salvo->RocketBulletAdvance.Set(&advance->gameObject(), "RocketAdvance");
    wing->Setup(fighter);

    RunToVolley(*salvo);
    // Half a second lets the delayed rockets leave and take their target.
    Step(30);
    std::vector<Bullet*> rockets = Flying();
    ASSERT_EQ(rockets.size(), 3u);
    for (Bullet* b : rockets) {
        auto* homing = dynamic_cast<FollowTargetBullet*>(b);
        ASSERT_NE(homing, nullptr);
        // Both templates are set on the launcher, so this check is what shows that the plain
        // rocket was used below level 10.
        EXPECT_EQ(dynamic_cast<FollowTargetBulletAdvance*>(b), nullptr);
        EXPECT_EQ(homing->Target.Get(), weak);
    }
    EXPECT_EQ(salvo->CurrentRocketTemplate(), &rocket->gameObject());
    // The template is chosen from the part's level at the time of the call, so raising it to 10
    // switches the rocket without another Setup.
    wing->PartLevel = 10;
    EXPECT_EQ(salvo->CurrentRocketTemplate(), &advance->gameObject());
}

TEST_F(Shooting, RocketsOfAnEnemyLeaveTurnedAwayAndAimAtTheFighter) {
    auto* rocket = BulletTemplate<FollowTargetBullet>("Rocket");
    auto* salvo = EnemyGun<RocketShooting>({0, 3, 0}, EnemyWeapon(6), &rocket->gameObject());
    salvo->RocketBullet.Set(&rocket->gameObject(), "Rocket");
    salvo->MainFighterTarget = true;
    // With both delays at zero all six rockets leave together and are still beside the muzzle when
    // they are measured.
    salvo->RandomDelayBullet = 0;
    salvo->DeltaDelayBullet = 0;
    RunToVolley(*salvo);
    std::vector<Bullet*> rockets = Flying();
    ASSERT_EQ(rockets.size(), 6u);
    for (Bullet* b : rockets) {
        // The signed angle is used without Norm, so the range can be checked around 0. That is
        // straight up, opposite to the 180 an enemy's fan fires along; the extra 0.01 is for
        // rounding.
        float a = CharacterShooting::RotationToAngle(b->transform().Rotation());
        EXPECT_GE(a, -30.01f);
        EXPECT_LE(a, 29.01f);
        EXPECT_EQ(static_cast<FollowTargetBullet*>(b)->Target.Get(), fighter);
        EXPECT_LE(glm::length(glm::vec2(b->transform().Position() - glm::vec3(0, 3, 0))), 0.3f);
    }
}

TEST_F(Shooting, OrbGunFiresOnlyOnDemand) {
    auto* orb = EnemyGun<OrbShooting>({0, 2, 0}, EnemyWeapon(3), &round->gameObject());
    // Three seconds, three times the weapon's interval, show that the timer does not set this gun
    // off.
    Step(180);
    EXPECT_TRUE(Flying().empty());
    orb->ActiveShoot();
    std::vector<float> expected;
    // The headings 0, 30 and so on up to 330 are already ascending and below 360, so they are
    // compared without going through Expect.
    for (int k = 0; k < 12; ++k)
        expected.push_back(30.0f * k);
    ExpectAngles(expected);
}

TEST_F(Shooting, WingBeamShinesTheSecondHalfOfItsCycleAndStrikesAlongIt) {
    PartInfo info = Weapon(IngameType::ENEMY, 5, 0.5f, 20);
    MainPart* wing = FighterGun(info);
    engine::GameObject* beam = engine::GameObject::Create("Beam");
    beam->transform().SetParent(&wing->transform(), false);
    auto* line = beam->AddComponent<engine::LineRenderer>();
    auto* start = engine::GameObject::Create("Start");
    auto* end = engine::GameObject::Create("End");
    start->transform().SetParent(&beam->transform(), false);
    end->transform().SetParent(&beam->transform(), false);
    end->transform().SetLocalPosition({0, 10, 0});
    auto* skill = beam->AddComponent<Tiny6Skill>();
    skill->LineRenderer = line;
    skill->LaserStart = start;
    skill->LaserHit = end;
    skill->NormalWidth = 0.4f;
    // The fighter is 5 below the first enemy, within the beam's length of 10, while the second
    // enemy stands 2 to the side of it.
    fighter->transform().SetPosition({0, -3, 0});
    wing->transform().SetLocalEulerAngles({0, 0, 15}); // a turned wing still shines straight up
    Enemy* above = MakeEnemy({0, 2, 0}, CharacterType::ENEMY_MEDIUM, 1000);
    Enemy* aside = MakeEnemy({2, 2, 0}, CharacterType::ENEMY_MEDIUM, 1000);
    above->SetLevel(0);
    aside->SetLevel(0);
    Step();
    const float untouched = above->CurrentHearth;

    wing->PartLevel = 9; // below level 10: never
    // Six seconds would give a level-10 wing time to reach its lit half.
    Step(6 * 60);
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_EQ(above->CurrentHearth, untouched);

    wing->PartLevel = 10;
    // Waits for the cycle to wrap, so that the checks below start from a known point in it.
    while (skill->TimeFire() > 0.1f)
        Step();
    const float full = above->CurrentHearth;
    Step(2 * 60); // first half: dark
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_FALSE(end->ActiveSelf());
    EXPECT_EQ(above->CurrentHearth, full);
    // Just after the beam comes on: it already strikes at full damage while its width is still
    // growing.
    while (skill->TimeFire() < 3.15f)
        Step();
    EXPECT_TRUE(line->IsEnabled());
    EXPECT_TRUE(end->ActiveSelf());
    EXPECT_GT(line->StartWidth, 0.0f);
    EXPECT_LT(line->StartWidth, 0.4f); // still growing in
    EXPECT_LT(above->CurrentHearth, full);
    EXPECT_EQ(aside->CurrentHearth, untouched);
    // Each strike: 20 damage x 5 bullets / 5; one strike every 0.5 / 5 s.
    const float before = above->CurrentHearth;
    Step(60);
    // Ten strikes of 20 fall in one second, 200 in all. The tolerance is just over one strike,
    // since a strike may fall on either side of the measured second.
    EXPECT_NEAR(before - above->CurrentHearth, 20.0f * 10, 20.0f * 1.01f);
    EXPECT_FLOAT_EQ(line->StartWidth, 0.4f);
    while (skill->TimeFire() > 0.1f)
        Step();
    // At the wrap the hit marker is hidden at once, while the line is given a further half second
    // to fade before it must be off.
    EXPECT_FALSE(end->ActiveSelf());
    Step(30); // faded out after the wrap
    EXPECT_FALSE(line->IsEnabled());
}

} // namespace

namespace {

// The gallery scene: the fighter at full power and the enemies all fire.
TEST(ShootingGallery, FighterAndEnemiesAllFire) {
    // Declared before the world, so it is destroyed after it.
    testsupport::FreshGame fresh;
    Preference::Instance().DataGame = DataGame();
    DataManager::Instance().CardsData = nullptr;
    engine::World world;
    // Physics is installed before the scene is loaded, so it is in place when the scene's objects
    // arrive.
    engine::Physics2D::Install(world);
    ASSERT_TRUE(world.LoadScene("WeaponGallery"));
    // About 1.7 s at 60 frames a second, time for both sides to fire more than ten bullets that
    // are still in the field.
    for (int f = 0; f < 100; ++f)
        world.Step(fieldtest::DT);
    std::vector<Bullet*> all;
    engine::FindObjectsOfType(all);
    int player = 0, enemy = 0;
    for (Bullet* b : all)
        (b->IsEnemyShot() ? enemy : player)++;
    EXPECT_GT(player, 10);
    EXPECT_GT(enemy, 10);
    Player* group = Player::Instance();
    // Asserted before use, since the group and its fighter come from the scene and not from code
    // here.
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->MainFighter.Get(), nullptr);
    EXPECT_TRUE(group->MainFighter->IsShoot);
}

} // namespace
