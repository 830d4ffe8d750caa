// The boss framework and the first bosses, played on the shipped templates in a headless field.
#include "../combat/EnemyFieldFixture.h"

#include "app/GameController.h"
#include "bosses/Boss.h"
#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3Stage0.h"
#include "combat/Bullet.h"
#include "combat/CharacterShooting.h"
#include "data/TextData.h"
#include "engine/Collider2D.h"
#include "engine/Content.h"
#include "engine/FindObjects.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogManager.h"
#include "ui/DialogPlayerSaid.h"
#include "ui/TextTalk.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace enemytest;

namespace {

// Fixture that plays real boss templates and looks at them through their part indices. Spawn puts
// a boss in the field, Seconds moves the field on, VisibleSet and HittableSet read which parts are
// out and which can be struck, and Kill goes through OnHit, so a part falls by the same road as
// under fire. Indices follow MainParts, with the core at 0; changing the order of parts in a
// template changes the meaning of the numbers in the tests below.
struct BossTest : EnemyField {
    void SetUp() override {
        EnemyField::SetUp();
        fighter->IsImmortal = true; // the boss shoots for real; the fighter must outlive the tests
    }

    // A live copy of a shipped boss template at the top of the field, listed as the match's enemy.
    // `edit` may change the copy before its first frame (its start-up step).
    Boss* Spawn(const std::string& name, const std::function<void(Boss&)>& edit = {}) {
        // Spawn returns a value, so it cannot use ASSERT; a template that fails to load is
        // reported here and comes back as null, and the caller has to check for it before using
        // the boss.
        const engine::GameObject* prefab = engine::Content::LoadPrefab("Prefabs/Bosses/" + name);
        EXPECT_NE(prefab, nullptr) << name;
        if (!prefab) return nullptr;
        engine::GameObject* copy = engine::Instantiate(prefab, glm::vec3(0, 3, 0), glm::quat(1, 0, 0, 0));
        Boss* boss = copy->GetComponent<Boss>();
        // The drop rates of the parts and of the boss are cleared so that random items do not get
        // into the counts. This comes before `edit`, which lets a test put a rate back, as the
        // drop test does with 100.
        for (auto& part : boss->MainParts)
            if (MainPart* p = part.Get()) p->PartInfo.DeadDropRate = 0;
        boss->CharacterInfo.DamagedDropRate = 0;
        boss->CharacterInfo.DeadDropRate = 0;
        if (edit) edit(*boss);
        match->ListEnemy.emplace_back(boss);
        // One frame is run here, so the boss that a test receives has already started up. Times
        // measured by the caller begin a frame after the boss came in.
        Step();
        return boss;
    }
    // Adding a half rounds to the nearest frame instead of cutting off: a product such as 0.9 x 60
    // may come out a hair under 54, and plain truncation would then run 53 frames.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    // A part that is still growing does not count: at a scale of 0.5 it is active but not yet
    // visible in this sense. A missing part gives false.
    static bool Visible(Boss& b, int i) {
        MainPart* p = b.MainParts[i].Get();
        return p && p->gameObject().ActiveSelf() && p->transform().LocalScale().x > 0.99f;
    }
    // This is asked separately from Visible, because the two can differ: the centre gun of Boss1
    // is in full view during the opening while it cannot be hit. A missing part or a missing
    // collider gives false.
    static bool Hittable(Boss& b, int i) {
        MainPart* p = b.MainParts[i].Get();
        engine::Collider2D* c = p ? p->Collider2D.Get() : nullptr;
        return p && p->gameObject().ActiveInHierarchy() && c && c->IsEnabled();
    }
    // Comparing whole sets makes a test fail both for a part that is late and for one that came
    // out too soon.
    static std::set<int> VisibleSet(Boss& b) {
        std::set<int> out;
        for (int i = 0; i < static_cast<int>(b.MainParts.size()); ++i)
            if (Visible(b, i)) out.insert(i);
        return out;
    }
    static std::set<int> HittableSet(Boss& b) {
        std::set<int> out;
        for (int i = 0; i < static_cast<int>(b.MainParts.size()); ++i)
            if (Hittable(b, i)) out.insert(i);
        return out;
    }
    // The damage is one point more than the part has left, which kills it in one call. OnHit is
    // called directly, so a hidden part or one with its collider off can be killed as well. The
    // ASSERT leaves only this function; the calling test runs on.
    static void Kill(Boss& b, int i) {
        MainPart* p = b.MainParts[i].Get();
        ASSERT_NE(p, nullptr) << "part " << i;
        p->OnHit(p->CurrentHearth + 1, false);
    }
    // Every part with hit points but the ones given, destroyed.
    void KillAllBut(Boss& b, std::set<int> keep) {
        // Missing and already fallen parts are passed over, so a second call with an empty set
        // finishes off what the first one kept.
        for (int i = 0; i < static_cast<int>(b.MainParts.size()); ++i)
            if (!keep.count(i) && b.MainParts[i] && !b.MainParts[i]->IsDead) Kill(b, i);
    }
};

// --- Choreographies ------------------------------------------------------------------------------

struct Step_ {
    // Counted from the row before, so the times add up: 0.4, 3.5 and 0.2 put the first three
    // checks of Boss1 at 0.4, 3.9 and 4.1 s, on both sides of its 4 s opening.
    float wait;          // seconds to run first
    int kill;            // then destroy this part (-1: none)
    std::set<int> shown; // afterwards: visible at full size
    std::set<int> hit;   // hittable
    bool shooting;       // IsShoot
};
// The rows share one boss and run in order, so a death in one row stays in force for the rows
// after it. Each row gives the full expected state, not the change since the last.
struct Choreo {
    const char* boss;
    std::vector<Step_> steps;
};

// The waits are chosen to fall just before and well after each event. For Boss1 the launchers must
// still be hidden 0.9 s after part 4 falls and stand at full size 1.4 s after it, which leaves
// them time to grow.
TEST_F(BossTest, ChoreographiesRevealPartsOnTimersAndPartDeaths) {
    // In the second Boss2 case part 1 falls at 1.0 s, so part 2 is full size by 2.4 s, nothing
    // more has come at 2.9 s, and at 3.6 s parts 3 and 4 are out and the guns have opened fire.
    // The opening and the chain of reveals thus run side by side on their own clocks.
    const Choreo cases[] = {
        {"Boss1",
         {
             // Fires at once; the centre gun cannot be hit for 4 s; the rear launchers are hidden.
             {0.4f, -1, {0, 1, 2, 3, 4}, {0, 1, 2, 3}, true},
             {3.5f, -1, {0, 1, 2, 3, 4}, {0, 1, 2, 3}, true},
             {0.2f, -1, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, true},
             // Part 4 falls: a second later the launchers grow out and fire.
             {0.0f, 4, {0, 1, 2, 3}, {0, 1, 2, 3}, true},
             {0.9f, -1, {0, 1, 2, 3}, {0, 1, 2, 3}, true},
             {0.5f, -1, {0, 1, 2, 3, 5, 6}, {0, 1, 2, 3, 5, 6}, true},
         }},
        {"Boss2",
         {
             // Holds fire 3 s; parts from 2 on hidden.
             {0.4f, -1, {0, 1}, {0, 1}, false},
             {2.7f, -1, {0, 1}, {0, 1}, true},
             // Part 1 falls: 1 s later part 2, 1 s after that parts 3 and 4.
             {0.0f, 1, {0}, {0}, true},
             {1.4f, -1, {0, 2}, {0, 2}, true},
             {1.0f, -1, {0, 2, 3, 4}, {0, 2, 3, 4}, true},
         }},
        {"Boss2", // the front battery falls before the opening ends: the reveal of it does nothing
         {
             {1.0f, 1, {0}, {0}, false},
             {1.4f, -1, {0, 2}, {0, 2}, false},
             {0.5f, -1, {0, 2}, {0, 2}, false},
             {0.7f, -1, {0, 2, 3, 4}, {0, 2, 3, 4}, true},
         }},
        {"Boss3Stage0",
         {
             {0.4f, -1, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, false},
             {2.8f, -1, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, true},
         }},
    };
    for (const Choreo& c : cases) {
        SCOPED_TRACE(c.boss);
        Boss* boss = Spawn(c.boss);
        ASSERT_NE(boss, nullptr);
        // The reference turns false once the boss is destroyed, while the raw pointer would
        // dangle. It is therefore asked before each round of checks reads through the pointer.
        engine::Ref<Boss> ref(boss);
        float t = 0;
        for (const Step_& s : c.steps) {
            Seconds(s.wait);
            t += s.wait;
            if (s.kill >= 0) {
                Kill(*boss, s.kill);
                Step(); // the fallen part goes at the end of the frame
            }
            SCOPED_TRACE("at " + std::to_string(t) + " s, kill " + std::to_string(s.kill));
            ASSERT_TRUE(ref) << "the boss is still there";
            EXPECT_EQ(VisibleSet(*boss), s.shown);
            EXPECT_EQ(HittableSet(*boss), s.hit);
            EXPECT_EQ(boss->IsShoot, s.shooting);
        }
        // The boss is removed and a frame is run, so that its guns and timers do not go on into
        // the next case.
        engine::Destroy(boss->GetGameObject());
        Step();
    }
}

TEST_F(BossTest, Boss1SideGunsRestartWhenTheOpeningEnds) {
    // A long first delay shows the restart: the next volley is that delay after the opening.
    Boss* boss = Spawn("Boss1", [](Boss& b) {
        // Both delays are changed before the first frame, so the guns start up with them.
        for (int i : {2, 3})
            b.MainParts[i]->gameObject().GetComponentInChildren<CharacterShooting>(true)->DelayShooting = 10;
    });
    // Read after Spawn has run its frame, so the expected time may be about a frame off. The
    // tolerance of 0.1 s is six frames and takes that in.
    const double start = engine::Time::time();
    Seconds(Boss1::OPENING_TIME + 0.1f);
    for (int i : {2, 3}) {
        CharacterShooting* gun = boss->MainParts[i]->CharacterShooting.Get();
        ASSERT_NE(gun, nullptr);
        // A gun that had kept counting from the spawn would be due a whole OPENING_TIME earlier,
        // far outside the tolerance.
        EXPECT_NEAR(gun->NextFire(), start + Boss1::OPENING_TIME + 10, 0.1)
            << "part " << i << " restarted at the end of the opening";
    }
}

// The core's ring spreads its volley all round, so part of it comes down at the fighter; a ring
// whose shots share one heading is a single line of bullets off the top of the screen.
TEST_F(BossTest, CoreRingsSpreadTheirVolleyRoundAndDownTheField) {
    for (const char* name : {"Boss1", "Boss3Stage0"}) {
        SCOPED_TRACE(name);
        // The other guns wait 1000 s, far longer than the test runs, so that the bullets found
        // later can be taken as the core's. Parts without a gun are skipped.
        Boss* boss = Spawn(name, [](Boss& b) { // only the core fires
            for (size_t i = 1; i < b.MainParts.size(); ++i)
                if (auto* gun = b.MainParts[i]->gameObject().GetComponentInChildren<CharacterShooting>(true))
                    gun->DelayShooting = 1000;
        });
        ASSERT_NE(boss, nullptr);
        CharacterShooting* core = boss->MainParts[0]->CharacterShooting.Get();
        ASSERT_NE(core, nullptr);
        const int n = boss->MainParts[0]->PartInfo.BulletAmount;
        // With fewer than three bullets n / 3 would be 0 and the check on falling bullets at the
        // end would pass whatever they did.
        ASSERT_GT(n, 2);
        // This searches the whole field and not one gun's shots, and leaves out bullets already
        // marked as spent.
        auto flying = [] {
            std::vector<Bullet*> all;
            engine::FindObjectsOfType(all);
            std::erase_if(all, [](Bullet* b) { return b->IsDestroy; });
            return all;
        };
        // Boss3Stage0 holds fire through its opening; both volleys are out within 8 s.
        for (int frame = 0; frame < 8 * 60 && static_cast<int>(flying().size()) < n; ++frame)
            Step();
        std::vector<Bullet*> volley = flying();
        // The wait ends on the first frame with at least n bullets or after 480 frames. The
        // equality then catches a volley that never came in full as well as extra bullets in the
        // air.
        ASSERT_EQ(static_cast<int>(volley.size()), n) << "one whole volley out";
        std::vector<glm::vec3> before;
        for (Bullet* b : volley)
            before.push_back(b->transform().Position());
        // The heading is taken from how far each bullet travels in these three frames, not from
        // its rotation, so a bullet that is turned one way and flies another is judged by its
        // flight.
        Step(3);
        std::vector<float> headings; // degrees, 0 up the screen, counter-clockwise
        int down = 0;
        for (size_t i = 0; i < volley.size(); ++i) {
            const glm::vec3 moved = volley[i]->transform().Position() - before[i];
            ASSERT_GT(glm::length(moved), 0.01f) << "bullet " << i << " moves";
            if (moved.y < 0) ++down;
            // With x negated, straight up (0, 1) gives 0, left (-1, 0) gives atan2(1, 0) = 90 and
            // right (1, 0) gives -90; downward headings lie beyond 90 on either side.
            headings.push_back(glm::degrees(std::atan2(-moved.x, moved.y)));
        }
        std::sort(headings.begin(), headings.end());
        // Once sorted, the smallest differences lie between neighbours, so one pass is enough.
        // Bullets that share a heading give a difference of 0 and fail.
        for (size_t i = 1; i < headings.size(); ++i)
            EXPECT_GT(headings[i] - headings[i - 1], 5.0f) << "bullets " << i - 1 << " and " << i << " part";
        // The division drops the remainder: a ring of 8 needs at least 2 bullets going down, a
        // ring of 10 needs 3.
        EXPECT_GE(down, n / 3) << "some of the ring comes down the screen";
        // Silence this boss before the next one fires.
        core->DelayShooting = 1000;
        // This boss stays in the field, so its core is put off by 1000 s and its bullets are taken
        // out. Otherwise flying() would count them into the next boss's volley.
        core->ResetGun();
        for (Bullet* b : volley)
            b->Destruction();
        Step();
    }
}

// The change is due one second after part 1 falls, together with the reveal of part 2. The checks
// at 0.9 s and 1.1 s bracket it, and the new animation has to loop, since it carries the rest of
// the fight.
TEST_F(BossTest, Boss2SwitchesToItsSecondAnimationWhenTheBatteryFalls) {
    Boss* boss = Spawn("Boss2");
    engine::SkeletonAnimation* body = boss->SkeletonAnimation.Get();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->HasAnimation("anim2"));
    Kill(*boss, 1);
    Seconds(0.9f);
    EXPECT_EQ(body->GetCurrent(0)->Animation->Name, "anim1");
    Seconds(0.2f);
    ASSERT_NE(body->GetCurrent(0), nullptr);
    EXPECT_EQ(body->GetCurrent(0)->Animation->Name, "anim2");
    EXPECT_TRUE(body->GetCurrent(0)->Loop);
}

TEST_F(BossTest, Boss3Stage0StrikesTheFighterDownWithItsBeamInSlowMotion) {
    // The fixture makes the fighter immortal, which would hide the strike, so that is taken back
    // here and the hit points are set to a number the strike exceeds.
    fighter->IsImmortal = false;
    fighter->CharacterInfo.Hp = 900; // below the strike, above what the guns do in 15 s
    fighter->Reset();
    Boss* boss = Spawn("Boss3Stage0");
    auto* b = dynamic_cast<Boss3Stage0*>(boss);
    ASSERT_NE(b, nullptr);
    engine::GameObject* laser = b->LaserRenderer.Get();
    ASSERT_NE(laser, nullptr);
    // The two checks stand 0.1 s before and 0.1 s after the beam is due. Adding STRIKE_TIME then
    // lands 0.1 s after the strike, while the slow motion is still on.
    Seconds(Boss3Stage0::OPENING_TIME + Boss3Stage0::LASER_TIME - 0.1f);
    EXPECT_FALSE(laser->ActiveSelf());
    EXPECT_FALSE(fighter->IsDead);
    Seconds(0.2f);
    EXPECT_TRUE(laser->ActiveSelf()) << "the beam lights up 14 s in";
    Seconds(Boss3Stage0::STRIKE_TIME);
    EXPECT_TRUE(fighter->IsDead) << "1000 damage a second later";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), Boss3Stage0::STRIKE_TIME_SCALE);
    // Half a second of game time at 0.3 is about 1.67 s of frames.
    Step(static_cast<int>(Boss3Stage0::STRIKE_SLOW_TIME / Boss3Stage0::STRIKE_TIME_SCALE * 60.0f) + 2);
    // 0.5 / 0.3 x 60 is 100 frames; the two extra frames make up for the cut-off fraction and
    // carry the clock past the end of the slow stretch.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(laser->ActiveSelf());
}

// The pilot's warning runs on real time: the same 8 s and 5 s however slow the game goes.
TEST_F(BossTest, Boss3Stage0WarnsOnRealTimeEvenInSlowMotion) {
    // The dialog needs a small tree to live in: the controller at the root, the manager under it,
    // then a canvas and a stretched holder that takes the dialogs.
    auto* root = engine::GameObject::Create("GameController");
    auto* manager = engine::GameObject::Create("DialogManager");
    manager->transform().SetParent(&root->transform());
    auto* canvas = engine::GameObject::Create("DialogCanvas");
    canvas->transform().SetParent(&manager->transform());
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* holder = engine::GameObject::Create("Dialogs");
    holder->transform().SetParent(&canvas->transform(), false);
    holder->AddComponent<engine::RectTransform>()->SetStretched();
    auto* dialogs = manager->AddComponent<DialogManager>();
    dialogs->ParentDialog = holder->GetComponent<engine::RectTransform>();
    dialogs->PlayerSaidPrefab.Path = "Prefabs/UI/Dialogs/DialogPlayerSaid";
    // The controller goes on last, when the manager below it has its holder and its template path,
    // and the next Step gives them a frame before the boss arrives.
    root->AddComponent<GameController>();
    Step();
    engine::Time::SetTimeScale(0.1f); // the finger is lifted the whole time
    Spawn("Boss3Stage0");
    DialogPlayerSaid* said = dialogs->DialogPlayerSaid();
    ASSERT_NE(said, nullptr);
    // 470 frames, then 20 more, bracket the 480 that make 8 s of real time. At a scale of 0.1 only
    // about 0.8 s of game time has gone by then, so a timer on game time would still be far from
    // done.
    Step(static_cast<int>(Boss3Stage0::TALK_TIME * 60) - 10);
    EXPECT_FALSE(said->gameObject().ActiveSelf());
    Step(20);
    EXPECT_TRUE(said->gameObject().ActiveSelf()) << "8 s of real time after it came";
    EXPECT_EQ(said->Said(), TextData::GUIDE2);
    EXPECT_TRUE(said->BackgroundBlur->gameObject().ActiveSelf());
    // 280 more frames bring the count to 770, ten short of the 780 at which the 8 s and the 5 s
    // are both over, so the dialog must still be up.
    Step(static_cast<int>(Boss3Stage0::TALK_SHOWN * 60) - 20);
    EXPECT_TRUE(said->gameObject().ActiveSelf());
    // Past the 5 s it stays until the line has stood whole for the reading time, then goes.
    const TextTalk* talk = said->TextTalk.Get();
    ASSERT_NE(talk, nullptr);
    int more = 0;
    // The loop ends when the dialog goes, when the line has been read, or after 600 frames, so a
    // dialog that never finishes fails the checks below instead of hanging the test.
    while (said->gameObject().ActiveSelf() && !said->ReadEnough() && more < 600) {
        Step();
        ++more;
    }
    EXPECT_TRUE(talk->IsComplete());
    EXPECT_GE(talk->WholeFor(), DialogPlayerSaid::READ_TIME);
    Step(40); // the slide-out
    EXPECT_FALSE(said->gameObject().ActiveSelf()) << "gone once read";
}

// --- Death ---------------------------------------------------------------------------------------

TEST_F(BossTest, DiesOnceByHitPointsOrByItsLastPart) {
    // The lambdas have no capture, so the fixture is handed in for the case that needs to run time
    // and kill parts.
    struct Case {
        const char* name;
        std::function<void(BossTest&, Boss&)> kill;
    };
    const Case cases[] = {
        {"by hit points while parts live",
         [](BossTest&, Boss& b) {
             // The two hits bracket the limit: 0.36 - 0.25 leaves 0.11 and the boss lives, 0.35 -
             // 0.25 leaves 0.1 and it dies.
             b.CurrentHearth = 0.36f;
             b.TakeDamage2(0.25f);
             // An ASSERT in this lambda ends only the lambda; the checks after the call still run.
             ASSERT_FALSE(b.IsDead) << "0.11 left";
             b.CurrentHearth = 0.35f;
             b.TakeDamage2(0.25f); // 0.1 left counts as dead
         }},
        {"by the last counted part with hit points to spare",
         [](BossTest& t, Boss& b) {
             // The launchers are spared in the first sweep and still hidden at that moment, yet
             // they count as living parts, so the boss has to survive until the second sweep takes
             // them.
             t.Seconds(1.0f);
             t.KillAllBut(b, {5, 6}); // part 4's death shows 5 and 6 a second later
             t.Seconds(1.5f);
             ASSERT_FALSE(b.IsDead);
             t.KillAllBut(b, {});
             EXPECT_GT(b.MaxHearth, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are shared by the cases, so they go back to zero for the checks on exactly
        // one death.
        Stats().Reset();
        Boss* boss = Spawn("Boss1");
        engine::Ref<Boss> ref(boss);
        const float before = boss->CurrentHearth;
        c.kill(*this, *boss);
        EXPECT_TRUE(boss->IsDead);
        EXPECT_TRUE(boss->IsDying());
        EXPECT_FALSE(boss->IsShoot) << "every gun stops at once";
        EXPECT_EQ(Stats().BossDestroy, 1);
        EXPECT_EQ(Stats().EnemyDestroy, 1);
        // The score is the boss's full hit points cut to a whole number, whichever way it died and
        // however many points were left.
        EXPECT_EQ(Stats().Score, static_cast<int>(boss->MaxHearth));
        EXPECT_LE(boss->CurrentHearth, before);
        // Parts still standing fall while it dies: no second death.
        for (auto& p : boss->MainParts)
            if (p && !p->IsDead) p->OnHit(p->CurrentHearth + 1, false);
        // With the part hits above, this tries the remaining ways into death again: the check
        // itself and a large blow. The count has to stay at 1.
        boss->CheckDie();
        boss->TakeDamage2(1000);
        EXPECT_EQ(Stats().BossDestroy, 1);
        // Six seconds outlast the longest death sequence, which is about 5.45 s.
        Seconds(6.0f);
        EXPECT_FALSE(ref) << "removed at the end of the sequence";
    }
}

// Base and increase are both cleared, and before the first frame, so that the three parts start
// with no hit points. Losing the core alone is not fatal; the boss goes with the last part that
// counts, here part 1.
TEST_F(BossTest, PartsWithoutHitPointsNeverKeepItAlive) {
    Boss* boss = Spawn("Boss2", [](Boss& b) {
        for (int i : {2, 3, 4})
            b.MainParts[i]->PartInfo.Hp = 0, b.MainParts[i]->PartInfo.IncreaseHp = 0;
    });
    Kill(*boss, 0);
    EXPECT_FALSE(boss->IsDead);
    Kill(*boss, 1);
    EXPECT_TRUE(boss->IsDead) << "parts 2 to 4 have no hit points: they do not count";
}

TEST_F(BossTest, DeathSequenceLastsBetween345And545Seconds) {
    // The length of the sequence is random. Four fixed seeds give several lengths and still the
    // same ones on every run.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::InitState(seed);
        Boss* boss = Spawn("Boss1");
        engine::Ref<Boss> ref(boss);
        engine::SkeletonAnimation* body = boss->SkeletonAnimation.Get();
        boss->TakeDamage2(boss->CurrentHearth + 1);
        int frames = 0, tinted = 0;
        bool wasTinted = false;
        while (ref && frames < 60 * 7) {
            Step();
            ++frames;
            // The reference is asked first, because the skeleton goes with the boss. A low green
            // value marks the red tint, and only the change from plain to tinted is counted:
            // plain, red, red, plain, red makes two flashes.
            const bool tint = ref && body->Color().g < 0.9f;
            if (tint && !wasTinted) ++tinted;
            wasTinted = tint;
        }
        const float seconds = frames / 60.0f;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(seconds) + " s");
        EXPECT_FALSE(ref);
        // The time is counted in whole frames, so one frame is allowed below the range and two
        // above it.
        EXPECT_GE(seconds, 3.45f - DT);
        EXPECT_LE(seconds, 5.45f + 2 * DT);
        EXPECT_EQ(tinted, Boss::DEATH_EXPLOSIONS) << "one red flash per explosion";
    }
}

TEST_F(BossTest, KillingTheBossWinsOnlyWhenItIsTheLastEnemyOfTheLastWave) {
    struct Case {
        const char* name;
        bool lastWave, otherEnemy, won;
    };
    const Case cases[] = {
        {"last wave, field clear", true, false, true},
        {"another enemy left", true, true, false},
        {"not the last wave", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->StopAllCoroutines(); // the last case's victory sequence
        match->GameStatus = PlayController::Game_Status::PLAYING;
        // Bosses from earlier cases must not stand in the list, or the new one would not be the
        // last enemy.
        match->ListEnemy.clear();
        match->LastWave = c.lastWave;
        Enemy* other = c.otherEnemy ? MakeEnemy({2, 4, 0}) : nullptr;
        Boss* boss = Spawn("Boss1");
        boss->TakeDamage2(boss->CurrentHearth + 1);
        Seconds(0.5f);
        // The boss is already dead here but still playing its death, so this shows that the win
        // waits for its removal. The 5.5 s that follow bring the total to 6 s, past the longest
        // sequence.
        EXPECT_EQ(match->GameStatus, PlayController::Game_Status::PLAYING) << "not before the removal";
        Seconds(5.5f);
        EXPECT_EQ(match->GameStatus != PlayController::Game_Status::PLAYING, c.won);
        if (other) engine::Destroy(other->GetGameObject());
        Step();
    }
}

// Spawn has cleared the rates for dying, and `edit` raises only the rate for being damaged to 100.
// The third item must therefore come from the hit that kills and not from the death itself.
TEST_F(BossTest, EveryDamagingHitRollsADropTheLethalOneToo) {
    auto items = [] {
        std::vector<ItemObject*> all;
        engine::FindObjectsOfType(all);
        return all.size();
    };
    Boss* boss = Spawn("Boss2", [](Boss& b) { b.CharacterInfo.DamagedDropRate = 100; });
    const size_t start = items();
    MainPart* part = boss->MainParts[0].Get();
    part->OnHit(10, false);
    part->OnHit(10, false);
    Step();
    EXPECT_EQ(items(), start + 2) << "one roll per hit";
    // The hit is made on a part, yet it takes the boss's own last 5 points, because damage to a
    // part also counts against the whole.
    boss->CurrentHearth = 5;
    part->OnHit(10, false);
    EXPECT_TRUE(boss->IsDead);
    Step();
    EXPECT_EQ(items(), start + 3) << "the lethal hit rolls as well";
    Boss* other = Spawn("Boss2");
    // Counted after the second boss is in, so the items of the first do not matter; this one keeps
    // the zero rate from Spawn.
    const size_t before = items();
    other->MainParts[0]->OnHit(10, false);
    Step();
    EXPECT_EQ(items(), before) << "a rate of 0 never drops";
}

// --- Slots ---------------------------------------------------------------------------------------

TEST_F(BossTest, PartsAndWrecksRideTheirSlots) {
    Boss* boss = Spawn("Boss1");
    engine::SkeletonAnimation* body = boss->SkeletonAnimation.Get();
    ASSERT_EQ(boss->GunsSlot.size(), boss->GunsSlotName.size());
    // The core has no slot, so slot k carries part k + 1. The loop below relies on that shift.
    ASSERT_EQ(boss->MainParts.size(), boss->GunsSlotName.size() + 1);
    const glm::vec3 core = boss->MainParts[0]->transform().LocalPosition();
    // Fetched before the part is killed, since the part may be gone afterwards and the wreck could
    // not be reached through it.
    engine::GameObject* wreck = boss->MainParts[1]->DeadBody.Get();
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        if (frame == 10) Kill(*boss, 1);
        for (size_t k = 0; k < boss->GunsSlot.size(); ++k) {
            ASSERT_GE(boss->GunsSlot[k], 0) << boss->GunsSlotName[k];
            const glm::vec3 bone = body->WorldPosition(body->GetSkeleton().Slots()[boss->GunsSlot[k]]);
            MainPart* p = boss->MainParts[k + 1].Get();
            // A living part is checked against its bone, and from frame 10 on the wreck takes the
            // place of part 1. The kill comes after the Step, so the wreck has to be in place at
            // once, in the same frame.
            engine::GameObject* o = p && !p->IsDead ? p->GetGameObject() : (k == 0 ? wreck : nullptr);
            if (!o) continue;
            EXPECT_NEAR(o->transform().Position().x, bone.x, 1e-3) << "slot " << k;
            EXPECT_NEAR(o->transform().Position().y, bone.y, 1e-3) << "slot " << k;
        }
        EXPECT_EQ(boss->MainParts[0]->transform().LocalPosition(), core) << "part 0 is never pinned";
    }
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->ActiveSelf()) << "the wreck stays on the slot";
}

// --- Bad templates -------------------------------------------------------------------------------

TEST_F(BossTest, BadTemplatesAreLoggedSkippedAndStillWinnable) {
    struct Case {
        const char* name;
        const char* boss;
        std::function<void(Boss&)> edit;
        std::vector<std::string> logged; // each must be in the log
    };
    const Case cases[] = {
        {"a slot name that matches no slot",
         "Boss1",
         [](Boss& b) { b.GunsSlotName[1] = "nowhere"; },
         {"Boss1", "\"nowhere\"", "part 2"}},
        {"no skeleton",
         "Boss1",
         [](Boss& b) { b.SkeletonAnimation.Get()->SetSkeletonData(nullptr); },
         {"Boss1", "no skeleton"}},
        {"reveals parts the template does not have",
         "Boss1",
         [](Boss& b) { b.MainParts.resize(5); },
         {"Boss1", "part 5 does not exist", "part 6 does not exist"}},
        {"the trigger of the reveals is missing",
         "Boss2",
         [](Boss& b) { b.MainParts[1] = nullptr; },
         {"Boss2", "part 1 is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->StopAllCoroutines(); // the last case's victory sequence
        match->GameStatus = PlayController::Game_Status::PLAYING;
        match->ListEnemy.clear();
        match->LastWave = true;
        std::string log;
        // Capture begins before Spawn, because the complaints about a template may come in its
        // first frame.
        engine::Log::SetCapture(&log);
        Boss* boss = Spawn(c.boss, c.edit);
        engine::Ref<Boss> ref(boss);
        std::vector<glm::vec3> authored;
        for (auto& p : boss->MainParts)
            authored.push_back(p ? p->transform().LocalPosition() : glm::vec3(0));
        Seconds(5.0f); // past every opening
        for (const std::string& words : c.logged)
            EXPECT_NE(log.find(words), std::string::npos) << "log lacks \"" << words << "\":\n" << log;
        if (std::string(c.name) == "no skeleton" ||
            std::string(c.name) == "a slot name that matches no slot") {
            // Without a skeleton no part is pinned and part 1 serves as the sample; with the wrong
            // name only slot 1 is lost, which is the slot of part 2.
            const int unpinned = std::string(c.name) == "no skeleton" ? 1 : 2;
            EXPECT_EQ(boss->MainParts[unpinned]->transform().LocalPosition(), authored[unpinned])
                << "left at its authored place";
        }
        // Shoot away every part that can be shot: the boss dies and the stage is won.
        for (int round = 0; round < 3 && ref && !boss->IsDead; ++round) {
            // Only parts that can be struck are shot. Up to three rounds with 2.5 s between them
            // give parts that come out after another's fall time to appear and be shot in turn.
            for (int i = 0; i < static_cast<int>(boss->MainParts.size()); ++i)
                if (Hittable(*boss, i)) Kill(*boss, i);
            Seconds(2.5f);
        }
        // The capture points at a string local to this pass, so it is lifted before the ASSERT,
        // which could leave the test and take the string with it.
        engine::Log::SetCapture(nullptr);
        ASSERT_TRUE(!ref || boss->IsDead) << "killable by its parts";
        Seconds(6.0f);
        EXPECT_FALSE(ref);
        EXPECT_NE(match->GameStatus, PlayController::Game_Status::PLAYING) << "the stage is won";
    }
}

} // namespace
