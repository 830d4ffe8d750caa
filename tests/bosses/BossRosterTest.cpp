// The later bosses and the mini-bosses, played on their shipped templates in a headless field:
// their choreographies, their own motions, bad templates, and every boss of the gallery fought
// down to its death.
#include "../combat/EnemyFieldFixture.h"

#include "bosses/Boss.h"
#include "bosses/Boss1.h"
#include "bosses/Boss10.h"
#include "bosses/Boss3.h"
#include "bosses/Boss4.h"
#include "bosses/Boss6.h"
#include "bosses/Boss7.h"
#include "bosses/BossGallery.h"
#include "bosses/MiniBoss1.h"
#include "bosses/MiniBoss4.h"
#include "combat/CharacterShooting.h"
#include "combat/ConeShooting.h"
#include "combat/FollowThePath.h"
#include "combat/SphereShooting.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Content.h"
#include "engine/FindObjects.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "match/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

using namespace enemytest;

namespace {

// Frames of a tenth of a second for the long fights, where only the outcome is checked.
constexpr float COARSE = 0.1f;

// Shared ground for the tests below: Spawn puts one shipped boss into the headless match, Seconds
// and Step advance the world, Visible and Hittable read the state of a part by its index in
// MainParts, and Kill and FightDown bring parts down. The helpers work on the live boss, so what a
// test sees depends on the time already run and the parts already killed.
struct BossRoster : EnemyField {
    void SetUp() override {
        EnemyField::SetUp();
        fighter->IsImmortal = true; // the bosses shoot for real
    }

    // A live copy of a shipped boss template at the top of the field, listed as the match's enemy;
    // `edit` may change it before its start-up step.
    Boss* Spawn(const std::string& path, const std::function<void(Boss&)>& edit = {}) {
        const engine::GameObject* prefab = engine::Content::LoadPrefab(path);
        EXPECT_NE(prefab, nullptr) << path;
        // Spawn returns a value, and the fatal ASSERT macros only compile in functions returning
        // void. Each check is therefore an EXPECT followed by an explicit null return, and callers
        // that need the boss assert on the result themselves.
        if (!prefab) return nullptr;
        engine::GameObject* copy = engine::Instantiate(prefab, glm::vec3(0, 3, 0), glm::quat(1, 0, 0, 0));
        Boss* boss = copy->GetComponent<Boss>();
        EXPECT_NE(boss, nullptr) << path;
        if (!boss) return nullptr;
        // Zero drop rates keep chance out of the fights: no pickup appears because a part or the
        // boss was hit or destroyed. Empty entries in MainParts are skipped. The rates are set
        // before `edit` runs, so an edit could still raise them again.
        for (auto& part : boss->MainParts)
            if (MainPart* p = part.Get()) p->PartInfo.DeadDropRate = 0;
        boss->CharacterInfo.DamagedDropRate = 0;
        boss->CharacterInfo.DeadDropRate = 0;
        if (edit) edit(*boss);
        // The boss must be in the match's list before the first step, so that its start-up already
        // runs as a listed enemy. Entries are only appended here; a test that needs an empty list
        // has to clear it.
        match->ListEnemy.emplace_back(boss);
        Step();
        return boss;
    }
    Boss* SpawnBoss(const std::string& name, const std::function<void(Boss&)>& edit = {}) {
        return Spawn("Prefabs/Bosses/" + name, edit);
    }
    // Game time in frames of a 30th of a second (the timings checked here are coarser).
    void Seconds(float s) {
        // Adding a half before the cast rounds to the nearest frame: 0.4 s gives 12.5, cut to 12
        // frames. Zero seconds gives 0.5, cut to no frame at all, and the choreographies rely on
        // that for beats that kill without waiting.
        for (int i = 0, n = static_cast<int>(s * 30.0f + 0.5f); i < n; ++i)
            world.Step(1.0f / 30);
    }

    // A part that is still growing in is active but not yet visible here, because its scale has to
    // pass 0.99. Only the part's own active flag is read, not its parents'. An empty entry counts
    // as not visible, but the index itself must be in range.
    static bool Visible(Boss& b, int i) {
        MainPart* p = b.MainParts[i].Get();
        return p && p->gameObject().ActiveSelf() && p->transform().LocalScale().x > 0.99f;
    }
    // Scale plays no role here, so a part can be hittable while Visible still says no, and a
    // shielded part the other way round: at full size with its collider switched off. Unlike
    // Visible, this also demands that every parent is active.
    static bool Hittable(Boss& b, int i) {
        MainPart* p = b.MainParts[i].Get();
        engine::Collider2D* c = p ? p->Collider2D.Get() : nullptr;
        return p && !p->IsDead && p->gameObject().ActiveInHierarchy() && c && c->IsEnabled();
    }
    // Runs Visible or Hittable over all parts and gathers the indices that pass. Comparing whole
    // sets means a part that shows up too early fails a test just as a missing one does, and the
    // failure prints the indices.
    static std::set<int> Set(Boss& b, bool (*test)(Boss&, int)) {
        std::set<int> out;
        for (int i = 0; i < static_cast<int>(b.MainParts.size()); ++i)
            if (test(b, i)) out.insert(i);
        return out;
    }
    // One point more than the remaining health makes a single hit enough, whatever the level or
    // earlier damage. Nothing here checks that the part can be hit; FightDown asks Hittable first.
    // The ASSERT leaves only this helper, so the calling test runs on after a failure.
    static void Kill(Boss& b, int i) {
        MainPart* p = b.MainParts[i].Get();
        ASSERT_NE(p, nullptr) << "part " << i;
        p->OnHit(p->CurrentHearth + 1, false);
    }
    // Shoots down whatever can be hit, round after round, until the boss dies or `seconds` of
    // game time pass (in steps of `dt`). Returns the game time it took.
    float FightDown(Boss& b, float seconds, float dt = DT) {
        // The steps below can remove the boss from the world once its death sequence ends. The
        // reference then turns empty, and the loop tests it before it reads anything from `b`.
        engine::Ref<Boss> ref(&b);
        float t = 0;
        while (ref && !b.IsDead && t < seconds) {
            // IsDead is tested again before each part because any of these kills may be the one
            // that ends the boss. A part revealed at once with a higher index can still fall in
            // the same round; the others wait for a later one.
            for (int i = 0; i < static_cast<int>(b.MainParts.size()) && !b.IsDead; ++i)
                if (Hittable(b, i)) Kill(b, i);
            // Three frames between rounds let reveals and timers move on. With frames of 0.1 s a
            // round lasts 0.3 s, and the limit is only looked at between rounds, so the returned
            // time can exceed `seconds` by a little less than one round.
            for (int k = 0; k < 3; ++k, t += dt)
                world.Step(dt);
        }
        return t;
    }
};

// --- Choreographies ------------------------------------------------------------------------------

struct Beat {
    float wait;            // seconds to run first
    std::vector<int> kill; // then destroy these parts
    std::set<int> shown;   // afterwards: visible at full size
    std::set<int> hit;     // hittable (empty: the same as shown; a part revealed at once is
                           // hittable while it still grows in)
    bool shooting;         // IsShoot
};
// One scripted fight against one boss. The beats run in order on the same live copy, so the sets
// of a beat describe the result of everything before it, not just of its own kills. A boss appears
// twice where the order of the kills matters.
struct Choreography {
    const char* boss;
    const char* what;
    std::vector<Beat> beats;
};

// Timers are pinned between two beats, one just before the change and one just after. In the first
// Boss3 case parts 4 and 5 are both gone after the fifth beat; 0.9 s later only 0 and 1 are
// visible, another 0.5 s later 2 and 3 have joined. The reveal must therefore start after 0.9 s
// and be fully grown by 1.4 s. Retiming a boss means moving both beats.
TEST_F(BossRoster, ChoreographiesRevealPartsOnTimersAndPartDeaths) {
    // Stands for "hittable exactly where visible" in the table. Since the empty set carries that
    // meaning, a beat cannot use it to demand that nothing at all is hittable.
    const std::set<int> same;
    const Choreography cases[] = {
        {"Boss3",
         "parts 2 and 3 only with both flank guns, part 4 first",
         {
             {0.4f, {}, {0}, same, false},
             {3.0f, {}, {0, 1, 4, 5}, same, true},
             {0.0f, {4}, {0, 1, 5}, same, true},
             {1.5f, {}, {0, 1, 5}, same, true},
             {0.0f, {5}, {0, 1}, same, true},
             {0.9f, {}, {0, 1}, same, true},
             {0.5f, {}, {0, 1, 2, 3}, same, true},
             {0.0f, {1}, {0, 2, 3}, same, true},
             {1.4f, {}, {0, 2, 3, 6, 7}, same, true},
         }},
        {"Boss3",
         "part 5 first",
         {
             {3.4f, {5}, {0, 1, 4}, same, true},
             {1.5f, {}, {0, 1, 4}, same, true},
             {0.0f, {4}, {0, 1}, same, true},
             {1.4f, {}, {0, 1, 2, 3}, same, true},
         }},
        {"Boss4",
         "nose and sub-module shielded for 4 s, the mortars with the sub-module's death",
         {
             {0.4f, {}, {0, 1, 2, 3, 6}, {0, 2, 3}, false},
             {3.4f, {}, {0, 1, 2, 3, 6}, {0, 2, 3}, false},
             {0.4f, {}, {0, 1, 2, 3, 6}, same, true},
             {0.0f, {6}, {0, 1, 2, 3}, same, true},
             {1.4f, {}, {0, 1, 2, 3, 4, 5}, same, true},
         }},
        {"Boss5",
         "each gun's successor a second after it",
         {
             {0.4f, {}, {0}, same, false},
             {3.0f, {}, {0, 1, 3, 4}, same, true},
             {0.0f, {1}, {0, 3, 4}, same, true},
             {1.4f, {}, {0, 2, 3, 4}, same, true},
             {0.0f, {4}, {0, 2, 3}, same, true},
             {1.4f, {}, {0, 2, 3, 6}, same, true},
             {0.0f, {3}, {0, 2, 6}, same, true},
             {1.4f, {}, {0, 2, 5, 6}, same, true},
         }},
        {"Boss6",
         "the rage comes with the fifth of parts 1 to 5, its guns 2 s later",
         {
             {3.4f, {}, {0, 1, 2, 3, 4, 5}, same, true},
             {0.0f, {1, 3, 2, 5}, {0, 4}, same, true},
             {2.5f, {}, {0, 4}, same, true},
             {0.0f, {4}, {0}, same, true},
             {1.9f, {}, {0}, same, true},
             {0.5f, {}, {0, 6, 7, 8, 9, 10, 11}, same, true},
         }},
        {"Boss7",
         "first of each pair; the lift-off with the last of parts 1 to 8",
         {
             {3.4f, {}, {0, 1, 2, 3, 4}, same, true},
             {0.0f, {3}, {0, 1, 2, 4}, same, true},
             {1.4f, {}, {0, 1, 2, 4, 5, 6}, same, true},
             {0.0f, {4}, {0, 1, 2, 5, 6}, same, true},
             {1.4f, {}, {0, 1, 2, 5, 6}, same, true},
             {0.0f, {6}, {0, 1, 2, 5}, same, true},
             {1.4f, {}, {0, 1, 2, 5, 7, 8}, same, true},
             {0.0f, {5}, {0, 1, 2, 7, 8}, same, true},
             {1.4f, {}, {0, 1, 2, 7, 8}, same, true},
             {0.0f, {1, 2, 7, 8}, {0}, same, true},
             {2.9f, {}, {0}, same, true},
             {0.5f, {}, {0, 9, 10}, same, true},
         }},
        {"Boss7",
         "the other member of each pair first, the lift-off with part 1",
         {
             {3.4f, {4}, {0, 1, 2, 3}, same, true},
             {1.4f, {3}, {0, 1, 2, 5, 6}, same, true},
             {1.4f, {5}, {0, 1, 2, 6}, same, true},
             {1.4f, {6, 8, 7, 2}, {0, 1}, same, true},
             {2.0f, {}, {0, 1}, same, true},
             {0.0f, {1}, {0}, same, true},
             {3.4f, {}, {0, 9, 10}, same, true},
         }},
        {"Boss8",
         "the chain of parts 7 to 10 one at a time, then the last three",
         {
             {4.9f, {}, {0}, same, false},
             {0.5f, {}, {0, 1, 2, 3, 4, 5, 6}, same, true},
             {1.0f, {}, {0, 1, 2, 3, 4, 5, 6, 7}, same, true},
             {0.0f, {7}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 8}, true},
             {0.4f, {}, {0, 1, 2, 3, 4, 5, 6, 8}, same, true},
             {0.0f, {8}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 9}, true},
             {0.4f, {}, {0, 1, 2, 3, 4, 5, 6, 9}, same, true},
             {0.0f, {9}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 10}, true},
             {0.4f, {}, {0, 1, 2, 3, 4, 5, 6, 10}, same, true},
             {0.0f, {10}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 11, 12, 13}, true},
             {0.4f, {}, {0, 1, 2, 3, 4, 5, 6, 11, 12, 13}, same, true},
         }},
        {"Boss9",
         "first of the prongs, then two chains",
         {
             {7.9f, {}, {0}, same, false},
             {0.5f, {}, {0, 1, 2, 3, 4, 5}, same, true},
             {0.0f, {2}, {0, 1, 3, 4, 5}, {0, 1, 3, 4, 5, 6, 7}, true},
             {0.4f, {}, {0, 1, 3, 4, 5, 6, 7}, same, true},
             {0.0f, {1}, {0, 3, 4, 5, 6, 7}, same, true},
             {0.4f, {}, {0, 3, 4, 5, 6, 7}, same, true},
             {0.0f, {6, 7}, {0, 3, 4, 5}, {0, 3, 4, 5, 8, 9}, true},
             {0.4f, {}, {0, 3, 4, 5, 8, 9}, same, true},
             {0.0f, {8, 9}, {0, 3, 4, 5}, {0, 3, 4, 5, 10, 11}, true},
             {0.4f, {}, {0, 3, 4, 5, 10, 11}, same, true},
         }},
        {"Boss10",
         "first of the lances, and the crown",
         {
             {5.9f, {}, {0}, same, false},
             {0.5f, {}, {0, 1, 2, 3}, same, true},
             {0.0f, {1}, {0, 2, 3}, {0, 2, 3, 4, 5}, true},
             {0.4f, {}, {0, 2, 3, 4, 5}, same, true},
             {0.0f, {2}, {0, 3, 4, 5}, same, true},
             {0.4f, {}, {0, 3, 4, 5}, same, true},
             {0.0f, {3}, {0, 4, 5}, {0, 4, 5, 6, 7}, true},
             {0.4f, {}, {0, 4, 5, 6, 7}, same, true},
         }},
        {"MiniBoss1",
         "claws after 2 s, shoulder guns half a second later, firing throughout",
         {
             {0.4f, {}, {0}, same, true},
             {2.0f, {}, {0, 3, 4}, same, true},
             {0.5f, {}, {0, 1, 2, 3, 4}, same, true},
         }},
        {"MiniBoss2",
         "the rear turrets with the second pod, part 3 first",
         {
             {0.4f, {}, {0}, same, true},
             {2.0f, {}, {0, 3, 4}, same, true},
             {0.5f, {3}, {0, 1, 2, 4}, same, true},
             {1.5f, {}, {0, 1, 2, 4}, same, true},
             {0.0f, {4}, {0, 1, 2}, same, true},
             {0.9f, {}, {0, 1, 2}, same, true},
             {0.5f, {}, {0, 1, 2, 5, 6}, same, true},
         }},
        {"MiniBoss2",
         "part 4 first",
         {
             {2.9f, {4}, {0, 1, 2, 3}, same, true},
             {1.5f, {3}, {0, 1, 2}, same, true},
             {1.4f, {}, {0, 1, 2, 5, 6}, same, true},
         }},
        {"MiniBoss3",
         "shielded and silent for 2 s",
         {
             {0.4f, {}, {0, 1, 2, 3}, {0}, false},
             {1.5f, {}, {0, 1, 2, 3}, {0}, false},
             {0.2f, {}, {0, 1, 2, 3}, same, true},
         }},
        {"MiniBoss4",
         "drones shielded and fire held for 3 s",
         {
             {0.4f, {}, {0, 1, 2, 3}, {0, 1}, false},
             {2.4f, {}, {0, 1, 2, 3}, {0, 1}, false},
             {0.4f, {}, {0, 1, 2, 3}, same, true},
         }},
    };
    for (const Choreography& c : cases) {
        SCOPED_TRACE(std::string(c.boss) + ": " + c.what);
        Boss* boss = SpawnBoss(c.boss);
        ASSERT_NE(boss, nullptr);
        engine::Ref<Boss> ref(boss);
        float t = 0;
        for (const Beat& b : c.beats) {
            // The wait comes before the kills, and the checks after both. A beat with a wait and
            // kills therefore shows the state right after the deaths, with timers started by them
            // still running.
            Seconds(b.wait);
            t += b.wait;
            for (int id : b.kill)
                Kill(*boss, id);
            // This extra frame is also why a part revealed at once appears in `hit` but not in
            // `shown`: after Boss8 loses part 7, part 8 can already be struck while its scale is
            // still far from 1. The frame is not added to `t`, so the traced times are slightly
            // low.
            if (!b.kill.empty()) Step(); // fallen parts go at the end of the frame
            SCOPED_TRACE("at " + std::to_string(t) + " s");
            // This has to be fatal, because the checks below read through the raw pointer. The
            // reference is tested first, so a boss that has already been removed is not touched.
            ASSERT_TRUE(ref && !boss->IsDead) << "the boss is still fighting";
            EXPECT_EQ(Set(*boss, Visible), b.shown);
            EXPECT_EQ(Set(*boss, Hittable), b.hit.empty() ? b.shown : b.hit);
            EXPECT_EQ(boss->IsShoot, b.shooting);
        }
        // Each case needs the field to itself. Destroying only marks the object, and the step that
        // follows carries it out before the next boss is spawned.
        engine::Destroy(boss->GetGameObject());
        Step();
    }
}

// --- Motions and animations ----------------------------------------------------------------------

TEST_F(BossRoster, Boss3ArmsSwingOutAndBackOnceRevealed) {
    Boss* boss = SpawnBoss("Boss3");
    // The opening must be over so that part 1 is out. Its death then calls in parts 6 and 7, the
    // two arms, and the sampling starts a little over a second later, about when they appear.
    Seconds(3.2f);
    Kill(*boss, 1);
    Seconds(1.05f);
    // Both extremes start at 0, the rest angle, so an arm that never moves fails the check on its
    // swing, and an arm that only swings one way keeps 0 as its other extreme.
    float lowest[2] = {0, 0}, highest[2] = {0, 0};
    for (int f = 0; f < 90; ++f) { // one swing and its rest
        Step();
        for (int k = 0; k < 2; ++k) {
            float z = boss->MainParts[6 + k]->AliveBody->transform().LocalEulerAngles().z;
            // Angles past 180 are folded to negative ones so that the two arms can be compared as
            // mirror images: a reading of 330 becomes -30. Without this, part 6 would seem to
            // swing far to the positive side.
            if (z > 180) z -= 360;
            lowest[k] = std::min(lowest[k], z);
            highest[k] = std::max(highest[k], z);
        }
    }
    EXPECT_NEAR(lowest[0], -Boss3::SWING_ANGLE, 3.0f) << "part 6 swings to -30";
    EXPECT_LT(highest[0], 8.0f) << "and back (a small overshoot)";
    EXPECT_NEAR(highest[1], Boss3::SWING_ANGLE, 3.0f) << "part 7 swings to +30";
    EXPECT_GT(lowest[1], -8.0f);
}

// Follows the sub-module along its three waypoints and back, then destroys it, to show that the
// running patrol copes with a part that no longer exists and that the boss carries on with its
// next reveal.
TEST_F(BossRoster, Boss4SubModulePatrolsItsLineAndThePatrolOutlivesIt) {
    auto* boss = dynamic_cast<Boss4*>(SpawnBoss("Boss4"));
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->SubLine.size(), 3u);
    // The reference is valid only while the part lives, so it is last read in the loop, before the
    // kill.
    engine::Transform& sub = boss->MainParts[Boss4::SUB_PART]->transform();
    const float leg = boss->_timeMove;
    // The first check falls 0.1 s before the end of the first move and each later one a whole leg
    // after that, so the offset stays the same. The part heads for waypoint 1 first, hence the
    // order 1, 2, 1, 0: out along the line and back to the start.
    Seconds(leg - 0.1f); // checked near the end of each move, before the next one starts
    for (int waypoint : {1, 2, 1, 0}) {
        const glm::vec3 to = boss->SubLine[waypoint]->LocalPosition();
        EXPECT_NEAR(glm::distance(glm::vec2(sub.LocalPosition()), glm::vec2(to)), 0.0f, 0.05f)
            << "at waypoint " << waypoint;
        Seconds(leg);
    }
    // Waiting the full opening time again makes sure the shield is down however short the legs
    // are.
    Seconds(Boss4::OPENING_TIME);
    Kill(*boss, Boss4::SUB_PART);
    Seconds(4 * leg); // the patrol goes on with nothing to move
    EXPECT_FALSE(boss->IsDead);
    EXPECT_TRUE(Visible(*boss, 4)) << "the mortars came out";
}

// Checks both halves of the trigger: four deaths never start the rage, and the fifth starts it
// after a delay. The parts fall here in another order than in the choreography table, where part 4
// is last, so the count decides and not a particular gun.
TEST_F(BossRoster, Boss6GoesIntoRageOnlyWithTheFifthRingGun) {
    Boss* boss = SpawnBoss("Boss6");
    engine::SkeletonAnimation* body = boss->SkeletonAnimation.Get();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->HasAnimation(Boss6::ANIMATION_RAGE));
    Seconds(3.2f);
    for (int id : {5, 4, 3, 2})
        Kill(*boss, id);
    // The 1.5 s wait is longer than the delay measured below, so a rage wrongly set off by the
    // fourth death would show by now.
    Seconds(1.5f);
    EXPECT_NE(body->GetCurrent(0)->Animation->Name, Boss6::ANIMATION_RAGE);
    Kill(*boss, 1);
    // With the 0.2 s that follow, this places the change of animation between 0.9 and 1.1 s after
    // the last kill.
    Seconds(0.9f);
    EXPECT_NE(body->GetCurrent(0)->Animation->Name, Boss6::ANIMATION_RAGE);
    Seconds(0.2f);
    EXPECT_EQ(body->GetCurrent(0)->Animation->Name, Boss6::ANIMATION_RAGE);
    EXPECT_TRUE(body->GetCurrent(0)->Loop);
}

TEST_F(BossRoster, Boss7LiftsOffItsUpperDeckAndDropsTheLowerOne) {
    auto* boss = dynamic_cast<Boss7*>(SpawnBoss("Boss7"));
    ASSERT_NE(boss, nullptr);
    // Added by hand because the prefab is spawned here without a flight path. Its enabled flag is
    // all the test needs to see the boss halt and move on again.
    auto* follower = boss->gameObject().AddComponent<FollowThePath>(); // no way to go: it stays put
    engine::GameObject* top = boss->GoTop.Get();
    engine::GameObject* lower = boss->GoBody.Get();
    ASSERT_TRUE(top && lower && boss->SkeletonAnimationTop);
    ASSERT_TRUE(boss->SkeletonAnimationTop->HasAnimation(Boss7::ANIMATION_FLYING));
    const float topY = top->transform().LocalPosition().y;
    Seconds(3.2f);
    // Guns 5 and 6 only come out after a death among 3 and 4, and 7 and 8 after one among 5 and 6.
    // The kills therefore go in rounds with 1.4 s between them, long enough for the next pair to
    // appear.
    for (int id : {3, 4})
        Kill(*boss, id);
    Seconds(1.4f);
    for (int id : {1, 2, 5, 6})
        Kill(*boss, id);
    Seconds(1.4f);
    Kill(*boss, 7);
    // Seven of the eight parts are gone, and that is not enough. The flag flips within the hit on
    // part 8 itself, before any frame runs, while the effects on the follower and the lower deck
    // are checked one step later.
    EXPECT_FALSE(boss->LiftedOff());
    Kill(*boss, 8);
    EXPECT_TRUE(boss->LiftedOff());
    Step();
    EXPECT_FALSE(follower->IsEnabled()) << "it stops for the lift-off";
    EXPECT_EQ(boss->SkeletonAnimation->TimeScale, 0.0f) << "the lower deck freezes";
    // Time since the lift-off adds up from here: 0.9 s for the rise, 1.1 s for the flying
    // animation, 3.0 s for the flight and the new guns, 3.35 s when those have grown in and 6.25 s
    // for the end of the fall. Changing one wait shifts all the checks after it.
    Seconds(0.9f);
    EXPECT_GT(top->transform().LocalPosition().y, topY + 0.3f) << "the top rises first";
    Seconds(0.2f);
    EXPECT_EQ(boss->SkeletonAnimationTop->GetCurrent(0)->Animation->Name, Boss7::ANIMATION_FLYING);
    Seconds(1.9f);
    EXPECT_TRUE(follower->IsEnabled()) << "and flies on 3 s after the lift-off";
    // At this moment the guns have only just been switched on and are still growing, so only the
    // active flag is tested; Visible has to wait for the next 0.35 s.
    EXPECT_TRUE(boss->MainParts[9]->gameObject().ActiveSelf() &&
                boss->MainParts[10]->gameObject().ActiveSelf());
    Seconds(0.35f);
    EXPECT_TRUE(Visible(*boss, 9) && Visible(*boss, 10)) << "grown in";
    EXPECT_EQ(boss->MainParts[9]->transform().Parent(), &top->transform()) << "the new guns ride the top";
    Seconds(2.9f);
    EXPECT_NEAR(top->transform().LocalPosition().y, Boss7::TOP_SETTLE_Y, 0.05f);
    EXPECT_FALSE(lower->ActiveSelf()) << "the lower deck is gone after its 5 s fall";
}

TEST_F(BossRoster, Boss10RestartsItsHeartsGunWhenTheOpeningEnds) {
    // A long first delay shows the restart: the next volley is that delay after the opening.
    Boss* boss = SpawnBoss("Boss10", [](Boss& b) {
        b.MainParts[0]->gameObject().GetComponentInChildren<CharacterShooting>(true)->DelayShooting = 10;
    });
    // Taken after the start-up step that Spawn runs, so it lies up to a frame behind the moment
    // the boss began. The tolerance of 0.1 s below absorbs that.
    const double start = engine::Time::time();
    CharacterShooting* gun = boss->MainParts[0]->CharacterShooting.Get();
    ASSERT_NE(gun, nullptr);
    Seconds(Boss10::OPENING_TIME + 0.1f);
    // A gun that kept its first schedule would be due about 10 s after the start. The restart
    // moves that to the opening time plus 10 s, a difference far larger than the tolerance.
    EXPECT_NEAR(gun->NextFire(), start + Boss10::OPENING_TIME + 10, 0.1) << "restarted by its reveal";
}

TEST_F(BossRoster, MiniBoss1TauntsAgainAfterEachFireOnlyWhileTheMatchIsPlayed) {
    auto* boss = dynamic_cast<MiniBoss1*>(SpawnBoss("MiniBoss1"));
    ASSERT_NE(boss, nullptr);
    // With the guns silent, a change of the body's animation can only come from the callbacks this
    // test calls by hand in place of a real volley.
    boss->IsShoot = false; // only the volleys played here
    engine::SkeletonAnimation* body = boss->SkeletonAnimation.Get();
    ASSERT_TRUE(body->HasAnimation("fire") && body->HasAnimation("taunt"));
    const float fire = body->AnimationDuration("fire");
    ASSERT_GT(fire, 0.0f);
    auto current = [&] { return body->GetCurrent(0) ? body->GetCurrent(0)->Animation->Name : std::string(); };
    for (int id : {3, 4}) {
        CharacterShooting* gun = boss->MainParts[id]->CharacterShooting.Get();
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->ShootCallBack) << "part " << id << "'s volleys play the fire animation";
    }
    EXPECT_FALSE(static_cast<bool>(boss->MainParts[1]->CharacterShooting->ShootCallBack))
        << "the shoulder guns do not";
    boss->MainParts[3]->CharacterShooting->ShootCallBack();
    Step();
    EXPECT_EQ(current(), "fire");
    EXPECT_FALSE(body->GetCurrent(0)->Loop);
    // The fire animation plays once, so just after its full length the follow-up must already be
    // running. Taking the length from the skeleton keeps the test valid when the animation is
    // retimed.
    Seconds(fire + 0.05f);
    EXPECT_EQ(current(), "taunt");
    EXPECT_TRUE(body->GetCurrent(0)->Loop);

    boss->MainParts[4]->CharacterShooting->ShootCallBack();
    Step();
    // The match ends while the fire animation is still playing. This shows that the status is
    // looked at when the animation finishes, not when the volley starts.
    match->GameStatus = PlayController::Game_Status::GAMEOVER;
    Seconds(fire + 0.05f);
    EXPECT_NE(current(), "taunt") << "no taunt once the match has ended";
}

TEST_F(BossRoster, MiniBoss4BeamsFollowItsDronesAndGoOutWithThem) {
    auto* boss = dynamic_cast<MiniBoss4*>(SpawnBoss("MiniBoss4"));
    ASSERT_NE(boss, nullptr);
    // Entries 0 and 1 are the pair to the left drone, part 2; entries 2 and 3 are the pair to the
    // right drone, part 3. The checks below use these indices.
    engine::LineRenderer* beams[4] = {boss->LineRendererL.Get(), boss->LineRendererL2.Get(),
                                      boss->LineRendererR.Get(), boss->LineRendererR2.Get()};
    for (auto* b : beams)
        ASSERT_NE(b, nullptr);
    Seconds(0.8f);
    const glm::vec3 eye = boss->EyeConnect1->Position();
    const glm::vec3 drone = boss->MainParts[2]->AliveBody->transform().Position();
    EXPECT_NEAR(glm::distance(beams[0]->GetPosition(0), eye), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(beams[0]->GetPosition(1), drone), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(beams[1]->GetPosition(0), drone), 0.0f, 1e-3f) << "the second beam runs back";
    EXPECT_NEAR(glm::distance(beams[1]->GetPosition(1), eye), 0.0f, 1e-3f);
    // The texture repeats in proportion to the beam's length, so a beam twice as long shows twice
    // as many repeats instead of a stretched picture. The drone drifts, which is why the tolerance
    // is wider than for the end points.
    EXPECT_NEAR(beams[0]->TextureScale.x, glm::distance(eye, drone) / boss->_textureLengthScale, 0.05f);
    // Only the difference over the next second counts, as the beam has already been scrolling
    // since it came up.
    const float offset = beams[0]->TextureOffset.x;
    Seconds(1.0f);
    EXPECT_NEAR(beams[0]->TextureOffset.x - offset, -boss->_textureScrollSpeed, 0.02f)
        << "scrolls 0.2 a second";

    Seconds(2.5f); // past the opening: the drones can be hit
    Kill(*boss, 2);
    Step(2);
    EXPECT_FALSE(beams[0]->gameObject().ActiveSelf());
    EXPECT_FALSE(beams[1]->gameObject().ActiveSelf());
    EXPECT_TRUE(beams[2]->gameObject().ActiveSelf() && beams[3]->gameObject().ActiveSelf())
        << "the right side stays";
    const glm::vec3 before = boss->MainParts[3]->transform().LocalPosition();
    // Keeps the greatest distance from the starting point instead of the final one, since a drone
    // that wanders out and happens to return would otherwise look as if it had stood still.
    float moved = 0;
    for (int f = 0; f < 200; ++f) {
        Step();
        moved = std::max(moved, glm::distance(boss->MainParts[3]->transform().LocalPosition(), before));
        const glm::vec3 p = boss->MainParts[3]->transform().LocalPosition();
        ASSERT_TRUE(p.x >= MiniBoss4::NEAR_X - 1e-3f && p.x <= MiniBoss4::FAR_X + 1e-3f) << p.x;
    }
    EXPECT_GT(moved, 0.05f) << "the right drone keeps drifting";
}

// --- Balance ---------------------------------------------------------------------------------------

TEST_F(BossRoster, EachBossIsTougherThanTheOneBefore) {
    // The stage bosses in their order, then the mini-bosses in theirs, all at level 0.
    for (auto [kind, count] : {std::pair{"Boss", 10}, std::pair{"MiniBoss", 4}}) {
        // Starts again at 0 for each kind, so MiniBoss1 is not measured against Boss10; the first
        // of each kind only needs some health. The comparison is strict, so two bosses with equal
        // health fail.
        float last = 0;
        std::string lastName;
        for (int n = 1; n <= count; ++n) {
            const std::string name = kind + std::to_string(n);
            Boss* boss = SpawnBoss(name);
            ASSERT_NE(boss, nullptr);
            EXPECT_GT(boss->MaxHearth, last) << name << " after " << lastName;
            last = boss->MaxHearth;
            lastName = name;
            engine::Destroy(boss->GetGameObject());
            Step();
        }
    }
}

// The bosses of the gallery, in its order.
std::vector<std::string> GalleryBosses() {
    // The scene is read into a local object and not loaded into the test's world, so the gallery
    // itself never runs. Only the path strings leave the function, because the scene and its
    // objects end with it.
    engine::Scene scene("BossGalleryList", engine::Scene::Kind::Templates);
    std::vector<std::string> bosses;
    EXPECT_TRUE(engine::Content::ReadScene("Scenes/BossGallery", scene));
    for (engine::Transform* root : scene.Roots())
        if (const auto* gallery = root->gameObject().GetComponent<BossGallery>())
            for (const auto& ref : gallery->Bosses)
                bosses.push_back(ref.Path);
    return bosses;
}

float ColliderRadius(const engine::GameObject* prefab) {
    // Anything without a circle collider, a null prefab included, counts as a radius of 0.1.
    // Callers for whom that would hide a mistake must check the result.
    const auto* circle = prefab ? prefab->GetComponent<engine::CircleCollider2D>() : nullptr;
    return circle ? circle->Radius : 0.1f;
}

TEST_F(BossRoster, EveryFanLeavesTheFighterRoomAndEveryRingOpensDownTheField) {
    // Where the fighter flies, about five units under a boss's guns, the bullets of one cone
    // volley (all its muzzles together) leave gaps the fighter fits through: twin muzzles side
    // by side once laid two fans into one wall. And a ring's spiral starts straight down: a
    // muzzle on its emitter sent the first shot up the field.
    const float fighter = ColliderRadius(engine::Content::LoadPrefab("Prefabs/Ships/Ship0"));
    // More than a sanity check on size: the fallback radius is 0.1, so this fails when the ship's
    // prefab or its collider was not found, instead of letting every gap pass against a tiny
    // fighter.
    ASSERT_GT(fighter, 0.2f);
    constexpr float BELOW = 5.0f;
    for (const std::string& path : GalleryBosses()) {
        SCOPED_TRACE(path);
        Boss* boss = Spawn(path);
        ASSERT_NE(boss, nullptr);
        for (size_t i = 0; i < boss->MainParts.size(); ++i) {
            MainPart* part = boss->MainParts[i].Get();
            ASSERT_NE(part, nullptr);
            const auto* gun = part->gameObject().GetComponentInChildren<CharacterShooting>(true);
            if (!gun) continue;
            // In the part's own frame: a hidden part is scaled to nothing.
            const glm::vec2 emitter(gun->transform().LocalPosition());
            if (const auto* cone = dynamic_cast<const ConeShooting*>(gun)) {
                const int n = part->PartInfo.MaxBulletAmount;
                // The step between bullets narrows once the whole fan would exceed its limit. With
                // an Angle of 20, a MaxAngle of 60 and 5 bullets, the step is min(20, 12) = 12
                // degrees.
                const float angle = std::min(cone->Angle, cone->MaxAngle / static_cast<float>(n));
                std::vector<float> xs;
                for (const auto& muzzle : part->Guns)
                    for (int k = 0; k < n; ++k) {
                        // Centres the fan on straight down. Five bullets at 12 degrees get -24,
                        // -12, 0, 12 and 24; an even count has no middle bullet, so four get -18,
                        // -6, 6 and 18. At 5 units below, 12 degrees is about 1.06 units sideways.
                        const float a = glm::radians((k - n / 2.0f + 0.5f) * angle);
                        xs.push_back(muzzle->LocalPosition().x + BELOW * std::tan(a));
                    }
                // Sorting mixes the bullets of all muzzles, so neighbours in the list may come
                // from different fans. That is what exposes two fans that close each other's gaps.
                std::sort(xs.begin(), xs.end());
                const float bullet = ColliderRadius(cone->BulletPrefab.Get());
                // The distance between centres, less a bullet radius on either side, must exceed
                // the fighter's full width. With a fighter radius of 0.25 and bullets of 0.1,
                // centres have to be more than 0.7 apart. Fewer than two bullets leave nothing to
                // compare.
                for (size_t k = 1; k < xs.size(); ++k)
                    EXPECT_GT(xs[k] - xs[k - 1] - 2 * bullet, 2 * fighter)
                        << "part " << i << ": no room between bullets " << k - 1 << " and " << k;
            } else if (const auto* ring = dynamic_cast<const SphereShooting*>(gun);
                       ring && !ring->RandomAngle && !ring->IsOrb && ring->DeltaDegree != 0) {
                // Only rings with a fixed, turning pattern get here. A random start angle, orbs,
                // or a ring with no turn between shots have no first direction worth checking.
                for (const auto& muzzle : part->Guns) {
                    const glm::vec2 offset = glm::vec2(muzzle->LocalPosition()) - emitter;
                    // Has to come before the angle is taken: an offset of almost no length has no
                    // meaningful direction.
                    ASSERT_GT(glm::length(offset), 0.05f) << "part " << i << ": muzzle on the emitter";
                    // Straight down is 180 degrees, where the sign flips, so 170 and -170 are both
                    // only 10 degrees off. Taking the absolute value lets either side pass.
                    EXPECT_NEAR(std::fabs(SphereShooting::RadialAngle(offset)), 180.0f, 20.0f)
                        << "part " << i << ": the first shot heads down";
                }
            }
        }
        engine::Destroy(boss->GetGameObject());
        Step();
    }
}

TEST_F(BossRoster, TheAutopilotAimsAtThePartsThatCanBeHitNotAtTheHull) {
    Boss* boss = SpawnBoss("Boss7");
    ASSERT_NE(boss, nullptr);
    // Turns the list of targets into part indices. A target that is no part, or one listed twice,
    // adds nothing to the set, and the comparison of the two sizes then fails.
    auto targets = [&] {
        std::vector<const engine::GameObject*> out;
        Autopilot::Targets(*boss, out);
        std::set<int> parts;
        for (const engine::GameObject* t : out) {
            EXPECT_NE(t, &boss->gameObject()) << "the hull has no collider";
            for (int i = 0; i < static_cast<int>(boss->MainParts.size()); ++i)
                if (boss->MainParts[i] && &boss->MainParts[i]->gameObject() == t) parts.insert(i);
        }
        EXPECT_EQ(parts.size(), out.size());
        return parts;
    };
    EXPECT_EQ(targets(), (std::set<int>{0})) << "only the core is out before the opening";
    Seconds(3.5f);
    EXPECT_EQ(targets(), (std::set<int>{0, 1, 2, 3, 4}));
    Kill(*boss, 1);
    Kill(*boss, 0);
    // No frame runs between the kills and this call, so the target list has to drop fallen parts
    // at once. Losing the core does not take the remaining guns off the list either.
    EXPECT_EQ(targets(), (std::set<int>{2, 3, 4})) << "fallen parts are no targets";
    // Boss1's centre cannon is out but shielded for the opening.
    Boss* first = SpawnBoss("Boss1");
    ASSERT_NE(first, nullptr);
    std::vector<const engine::GameObject*> out;
    Autopilot::Targets(*first, out);
    EXPECT_EQ(std::count(out.begin(), out.end(), &first->MainParts[4]->gameObject()), 0);
    EXPECT_EQ(out.size(), first->MainParts.size() - 3) << "all but the shielded and the two hidden";
}

// --- Bad templates -------------------------------------------------------------------------------

TEST_F(BossRoster, BadTemplatesAreLoggedSkippedAndStillWinnable) {
    // One damaged template. `edit` does the damage between the copying and the start-up step, and
    // every string in `logged` must turn up somewhere in the captured log, in any order.
    struct Case {
        const char* name;
        const char* boss;
        std::function<void(Boss&)> edit;
        std::vector<std::string> logged;
    };
    // The static casts depend on the boss named in the same case, so the two must be changed
    // together. Indices count from 0: resizing to 11 keeps parts 0 to 10 and leaves 11 to 13
    // without an entry.
    const Case cases[] = {
        {"a patrol line of two waypoints",
         "Boss4",
         [](Boss& b) { static_cast<Boss4&>(b).SubLine.resize(2); },
         {"Boss4", "SubLine", "2 given"}},
        {"the upper deck is not named",
         "Boss7",
         [](Boss& b) { static_cast<Boss7&>(b).GoTop = nullptr; },
         {"Boss7", "GoTop"}},
        {"the last three parts of the chain are missing",
         "Boss8",
         [](Boss& b) { b.MainParts.resize(11); },
         {"Boss8", "part 11 does not exist", "part 13 does not exist"}},
        {"one prong of the pair is missing",
         "Boss9",
         [](Boss& b) { b.MainParts[2] = nullptr; },
         {"Boss9", "part 2 is missing"}},
        {"a slot name that matches no slot",
         "MiniBoss1",
         [](Boss& b) { b.GunsSlotName[2] = "nowhere"; },
         {"MiniBoss1", "\"nowhere\"", "part 3"}},
        {"no skeleton",
         "MiniBoss2",
         [](Boss& b) { b.SkeletonAnimation.Get()->SetSkeletonData(nullptr); },
         {"MiniBoss2", "no skeleton"}},
        {"a beam is missing",
         "MiniBoss4",
         [](Boss& b) { static_cast<MiniBoss4&>(b).LineRendererR2 = nullptr; },
         {"MiniBoss4", "beam"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->StopAllCoroutines(); // the last case's victory sequence
        // Each case starts from a running match with no enemies left over. Without this reset, the
        // victory of the case before would already satisfy the final check.
        match->GameStatus = PlayController::Game_Status::PLAYING;
        match->ListEnemy.clear();
        // With the last wave marked as reached, the fall of this one boss is enough to end the
        // stage.
        match->LastWave = true;
        std::string log;
        // Capturing begins before the spawn, so the log holds what is written during start-up as
        // well as during the fight.
        engine::Log::SetCapture(&log);
        Boss* boss = SpawnBoss(c.boss, c.edit);
        ASSERT_NE(boss, nullptr);
        engine::Ref<Boss> ref(boss);
        FightDown(*boss, 40.0f, COARSE);
        engine::Log::SetCapture(nullptr);
        for (const std::string& words : c.logged)
            EXPECT_NE(log.find(words), std::string::npos) << "log lacks \"" << words << "\":\n" << log;
        // The boss may already have been removed during the fight, in which case the empty
        // reference settles it and the pointer is not read.
        ASSERT_TRUE(!ref || boss->IsDead) << "killable by its parts";
        // Allows up to 60 frames of 0.1 s, so 6 s, for the death sequence, and stops as soon as
        // the boss is gone.
        for (int k = 0; k < 60 && ref; ++k)
            world.Step(COARSE);
        EXPECT_FALSE(ref);
        Seconds(0.5f);
        EXPECT_NE(match->GameStatus, PlayController::Game_Status::PLAYING) << "the stage is won";
    }
}

// --- The gallery, fought down ----------------------------------------------------------------------

TEST_F(BossRoster, EveryBossOfTheGalleryIsFoughtDownInBoundedTime) {
    engine::Scene scene("BossGalleryList", engine::Scene::Kind::Templates);
    ASSERT_TRUE(engine::Content::ReadScene("Scenes/BossGallery", scene));
    // Points into the local scene, so that scene has to stay alive while it is in use. The first
    // gallery found among the roots is taken.
    const BossGallery* gallery = nullptr;
    for (engine::Transform* root : scene.Roots())
        if (!gallery) gallery = root->gameObject().GetComponent<BossGallery>();
    ASSERT_NE(gallery, nullptr);
    std::vector<std::string> bosses;
    for (const auto& ref : gallery->Bosses)
        bosses.push_back(ref.Path);
    // A few names known to belong in the gallery guard the loop below, which would pass without a
    // single fight if the list came back empty.
    for (const char* name : {"Boss3", "Boss10", "MiniBoss1", "MiniBoss4"})
        EXPECT_NE(std::find(bosses.begin(), bosses.end(), std::string("Prefabs/Bosses/") + name),
                  bosses.end())
            << name << " is in the gallery";

    for (const std::string& path : bosses) {
        if (path.ends_with("Boss3Stage0")) continue; // the tutorial's boss is not meant to fall
        SCOPED_TRACE(path);
        // Cleared for each boss, so the count of exactly 1 at the end belongs to this fight alone
        // and also shows that one death is not counted twice.
        Stats().Reset();
        Boss* boss = Spawn(path);
        ASSERT_NE(boss, nullptr);
        engine::Ref<Boss> ref(boss);
        const float took = FightDown(*boss, 60.0f, COARSE);
        ASSERT_TRUE(boss->IsDead) << "still standing after " << took << " s";
        for (size_t i = 0; i < boss->MainParts.size(); ++i)
            EXPECT_TRUE(boss->IsPartDead(static_cast<int>(i))) << "part " << i << " came out and fell";
        for (int k = 0; k < 60 && ref; ++k)
            world.Step(COARSE);
        EXPECT_FALSE(ref) << "removed after its death sequence";
        EXPECT_EQ(Stats().BossDestroy, 1);
    }
}

} // namespace

namespace {

// The gallery scene as shipped: each boss comes alone for PageSeconds (one boss's beams and bullets
// never run across another), Boss1 first, the later bosses after the first three.
TEST(BossGalleryScene, ShowsItsBossesPageByPage) {
    testsupport::FreshGame fresh;
    engine::World world;
    // Physics goes into the world before the scene is loaded, so the scene's objects find it in
    // place from their first frame.
    engine::Physics2D::Install(world);
    ASSERT_TRUE(world.LoadScene("BossGallery"));
    world.Step(DT);
    BossGallery* gallery = engine::FindObjectOfType<BossGallery>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_GE(gallery->Pages.size(), 2u);
    // Reads the names of the bosses on the current page. References whose boss has been removed
    // are passed over, so the size of the result is the number still present.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& ref : gallery->Placed())
            if (Boss* b = ref.Get()) out.push_back(b->CharacterInfo.Name);
        return out;
    };
    // Each entry of Pages is the number of bosses shown together on that page.
    for (int p : gallery->Pages)
        EXPECT_EQ(p, 1) << "one boss a page";
    ASSERT_EQ(names().size(), 1u);
    EXPECT_NE(dynamic_cast<Boss1*>(gallery->Placed()[0].Get()), nullptr);
    // Runs three full pages at 60 frames a second. The extra frame per page makes up for the
    // cut-off fraction and the frame that turns the page; with 8 s pages this would be 3 * 481 + 2
    // = 1445 frames. Pages count from 0, so the fourth page has index 3.
    for (int f = 0; f < 3 * (static_cast<int>(gallery->PageSeconds * 60) + 1) + 2; ++f)
        world.Step(DT);
    EXPECT_EQ(gallery->Page(), 3);
    ASSERT_EQ(names().size(), 1u);
    Boss* shown = gallery->Placed()[0].Get();
    EXPECT_NE(dynamic_cast<Boss3*>(shown), nullptr) << "the first of the later bosses";
    world.Step(DT);
    world.Step(DT);
    // In the gallery every part is expected out almost at once, not in the stages of a real fight.
    // Only the active flag is tested, so parts may still be growing in.
    for (int i = 0; i < static_cast<int>(shown->MainParts.size()); ++i)
        EXPECT_TRUE(shown->MainParts[i] && shown->MainParts[i]->gameObject().ActiveSelf())
            << "part " << i << " out";
    EXPECT_TRUE(shown->IsShoot);
    // Counts across the whole world and not just the gallery's own list, so a living boss left
    // behind by an earlier page is noticed even after the gallery has let go of it.
    int bosses = 0;
    std::vector<Boss*> all;
    engine::FindObjectsOfType(all);
    for (Boss* b : all)
        bosses += b->IsDead ? 0 : 1;
    EXPECT_EQ(bosses, 1) << "the earlier pages' bosses are gone";
}

} // namespace
