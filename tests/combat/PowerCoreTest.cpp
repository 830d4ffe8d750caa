// The four power cores: values by level, the skills behind the HUD button, and the level-10
// abilities that act on hits and over time.
#include "PlayerTestSupport.h"

#include "combat/Bullet.h"
#include "combat/PowerCore.h"
#include "combat/Shield.h"
#include "engine/FindObjects.h"

namespace {

// Every test goes through Fly, which stores the level in the save and then loads the group, and
// then acts by calling the fighter's OnHit, the core's ActiveSkill or Step. The ids used are 0 for
// regeneration, 1 for strike, 2 for shield and 3 for armour.
class PowerCoreTest : public PlayFieldTest {
protected:
    // The group flying core `id` at saved level `level`.
    PowerCore* Fly(int id, int level) {
        Saved().GetPowerCoreInfo(id)->Level = level;
        LoadGroup(0, 0, id);
        return Group->PowerCore.Get();
    }
};

// Saved level 4 counts as five steps: 1 + 0.5 × 5 = 3.5 and 10 + 2 × 5 = 20. Value3 runs the other
// way, 30 - 1 × 5 = 25, since it is the skill's cooldown and shrinks with level.
TEST_F(PowerCoreTest, ValuesCountOneLevelMore) {
    PowerCore* core = Fly(0, 4);
    core->PartInfo.Value1 = 1;
    core->PartInfo.IncreaseValue1 = 0.5f;
    core->PartInfo.Value2 = 10;
    core->PartInfo.IncreaseValue2 = 2;
    core->PartInfo.Value3 = 30;
    core->PartInfo.IncreaseValue3 = 1;
    EXPECT_FLOAT_EQ(core->Value1(), 3.5f);
    EXPECT_FLOAT_EQ(core->Value2(), 20);
    EXPECT_FLOAT_EQ(core->Value3(), 25);
    // Only the armour core blocks.
    EXPECT_FLOAT_EQ(core->BlockDamage(), 0);
}

TEST_F(PowerCoreTest, ArmourBlocksSmallHitsWhole) {
    PowerCore* core = Fly(3, 3);
    core->PartInfo.Value2 = 7.2f;
    core->PartInfo.IncreaseValue2 = 0.2f; // 7.2 + 0.2 × 4 = 8 points off every hit
    ASSERT_FLOAT_EQ(core->BlockDamage(), 8);
    MainFighter* f = Fighter();
    f->SetCurrentBooster(3);
    const float hp = f->CurrentHearth;
    // A hit of 5 is under the 8 points blocked, so it must not count as a hit at all: no health
    // lost, no booster level lost, no damage recorded.
    f->OnHit(5, false);
    EXPECT_FLOAT_EQ(f->CurrentHearth, hp);
    EXPECT_EQ(f->GetCurrentBooster(), 3);
    EXPECT_EQ(DataManager::Instance().MatchData.DamagedCount, 0);
    // Here 9 - 8 = 1 point gets through, and even that one point costs a booster level.
    f->OnHit(9, false);
    EXPECT_FLOAT_EQ(f->CurrentHearth, hp - 1);
    EXPECT_EQ(f->GetCurrentBooster(), 2);
}

TEST_F(PowerCoreTest, ArmourRescuesFromOneFatalHitPerMatch) {
    Fly(3, 10);
    MainFighter* f = Fighter();
    const float hp = f->CurrentHearth;
    // The margin of 100 leaves room for the points the armour takes off, so the hit stays fatal.
    f->OnHit(hp + 100, false);
    EXPECT_FALSE(f->IsDead);
    EXPECT_FLOAT_EQ(f->CurrentHearth, hp);
    // The flag reads false once the rescue is spent; a death without a rescue leaves it true, as
    // the level 9 case shows.
    EXPECT_FALSE(Pc->IsFirstFatalDamaged);
    EXPECT_TRUE(Group->Shield->gameObject().ActiveSelf());
    EXPECT_TRUE(f->IsImmortal);
    // The rescue also raises the shield. It has to run out first, or the second hit would be
    // stopped by immortality and say nothing about the rescue being used up.
    StepSeconds(3.1f);
    ASSERT_FALSE(f->IsImmortal);
    f->OnHit(hp + 100, false);
    EXPECT_TRUE(f->IsDead);
}

TEST_F(PowerCoreTest, ArmourBelowLevelTenRescuesNothing) {
    Fly(3, 9);
    MainFighter* f = Fighter();
    f->OnHit(f->CurrentHearth + 100, false);
    EXPECT_TRUE(f->IsDead);
    EXPECT_TRUE(Pc->IsFirstFatalDamaged);
}

TEST_F(PowerCoreTest, ArmourRescueIsNotForTheScriptedFirstMatch) {
    Fly(3, 10);
    // Set after the group is loaded, so what counts is the flag's state when the hit lands.
    Game().IsFirstTimeOpen = true;
    MainFighter* f = Fighter();
    f->OnHit(f->CurrentHearth + 100, false);
    EXPECT_TRUE(f->IsDead);
}

// Strike and shield cores at level 10 take about a fifth of the hits instead of the fighter.
TEST_F(PowerCoreTest, StrikeAndShieldCoresAbsorbAFifthOfHits) {
    for (int id : {1, 2}) {
        Fly(id, 10);
        MainFighter* f = Fighter();
        // A million points outlast the 1000 hits, and a float of that size still holds steps of 1
        // exactly, so the before and after comparison sees each hit that lands.
        f->MaxHearth = f->CurrentHearth = 1e6f;
        int landed = 0;
        const int hits = 1000;
        for (int i = 0; i < hits; ++i) {
            const float before = f->CurrentHearth;
            f->IsImmortal = false; // the shield core's shield would block the rest
            f->OnHit(1, false);
            if (f->CurrentHearth < before) ++landed;
        }
        // About 200 of 1000 should be absorbed. The standard deviation is sqrt(1000 × 0.2 × 0.8),
        // about 12.6, so 40 allows a little over three of them.
        EXPECT_NEAR(hits - landed, hits / 5, 40) << "core " << id;
        if (id == 2) {
            EXPECT_GT(Group->PowerCore->BlockTime(), 0);
        }
    }
}

TEST_F(PowerCoreTest, StrikeSkillFiresTheHalfMoonRing) {
    PowerCore* core = Fly(1, 0);
    std::vector<Bullet*> before;
    engine::FindObjectsOfType(before);
    core->ActiveSkill();
    std::vector<Bullet*> after;
    engine::FindObjectsOfType(after);
    EXPECT_EQ(after.size(), before.size() + 12);
    EXPECT_FLOAT_EQ(core->CooldownTime(), std::max(core->Value3(), 10.0f));
}

TEST_F(PowerCoreTest, StrikeCoreBelowLevelTenAbsorbsNothing) {
    Fly(1, 9);
    MainFighter* f = Fighter();
    f->MaxHearth = f->CurrentHearth = 1e6f;
    // If a fifth were absorbed, 100 hits would all land with a chance of 0.8^100, about 2 in 10
    // billion, so this many is enough to show that nothing is absorbed.
    for (int i = 0; i < 100; ++i)
        f->OnHit(1, false);
    EXPECT_FLOAT_EQ(f->CurrentHearth, 1e6f - 100);
}

TEST_F(PowerCoreTest, SkillCooldownHasATenSecondFloor) {
    PowerCore* core = Fly(0, 0);
    core->PartInfo.Value3 = 7;
    core->PartInfo.IncreaseValue3 = 1; // 6 s, raised to 10
    // Slow motion is on before the skill is used, to show that using it puts the time scale back
    // to 1.
    engine::Time::SetTimeScale(0.1f);
    core->ActiveSkill();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(core->CooldownTime(), 10);
    StepSeconds(4);
    EXPECT_NEAR(core->CooldownTime(), 6, 0.02f);
    // Eleven seconds in all have passed against a cooldown of 10: it stops at 0 and does not go
    // negative.
    StepSeconds(7);
    EXPECT_FLOAT_EQ(core->CooldownTime(), 0);
}

TEST_F(PowerCoreTest, RegenerationSkillHealsValue2Percent) {
    PowerCore* core = Fly(0, 0);
    core->PartInfo.Value2 = 15;
    core->PartInfo.IncreaseValue2 = 5; // 20 %
    MainFighter* f = Fighter();
    // The 20 % is taken from the maximum: 50 + 20 = 70. A fifth of the current health would give
    // only 60.
    f->CurrentHearth = f->MaxHearth * 0.5f;
    core->ActiveSkill();
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 70, 1e-3);
}

TEST_F(PowerCoreTest, ShieldSkillHoldsForValue2Seconds) {
    PowerCore* core = Fly(2, 0);
    core->PartInfo.Value2 = 1.5f;
    core->PartInfo.IncreaseValue2 = 0.5f; // 2 s
    MainFighter* f = Fighter();
    core->ActiveSkill();
    EXPECT_TRUE(f->IsImmortal);
    EXPECT_TRUE(core->Shield->ActiveSelf());
    StepSeconds(1.9f);
    EXPECT_TRUE(f->IsImmortal);
    StepSeconds(0.2f);
    EXPECT_FALSE(f->IsImmortal);
    EXPECT_FALSE(core->Shield->ActiveSelf());
}

TEST_F(PowerCoreTest, ArmourSkillDoesNothingButCoolDown) {
    PowerCore* core = Fly(3, 0);
    MainFighter* f = Fighter();
    f->CurrentHearth = f->MaxHearth * 0.5f;
    core->ActiveSkill();
    EXPECT_FALSE(f->IsImmortal);
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 50, 1e-3);
    EXPECT_FLOAT_EQ(core->CooldownTime(), 10);
}

// Fifty fixed steps of 0.02 s make the second (one frame more, as the float sum stays a hair
// under 1).
TEST_F(PowerCoreTest, RegenerationCoreAtTenHealsOnePercentPerFiftyFrames) {
    Fly(0, 10);
    MainFighter* f = Fighter();
    f->CurrentHearth = f->MaxHearth * 0.5f;
    // 45 frames fall short of the first heal, and the 7 after them pass frame 51.
    Step(45);
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 50, 1e-3);
    Step(7);
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 51, 1e-3);
    // The count uses the fixed step, so slow motion does not slow it.
    engine::Time::SetTimeScale(0.1f);
    // This makes 104 frames, past the second heal at about 102 and short of a third.
    Step(52);
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 52, 1e-3);
    // Standing still (pause, hints) heals nothing.
    engine::Time::SetTimeScale(0);
    Step(100);
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 52, 1e-3);
}

TEST_F(PowerCoreTest, RegenerationCoreBelowTenDoesNotHealOverTime) {
    Fly(0, 9);
    MainFighter* f = Fighter();
    f->CurrentHearth = f->MaxHearth * 0.5f;
    Step(120);
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 50, 1e-3);
}

// Unlike the values, hit points count the saved level itself: 10 + 5 × 2 = 20. The rank is changed
// after loading and shows in the next call.
TEST_F(PowerCoreTest, CoreHitPointsDoubleFromRankOne) {
    PowerCore* core = Fly(0, 2);
    core->PartInfo.Hp = 10;
    core->PartInfo.IncreaseHp = 5;
    EXPECT_FLOAT_EQ(core->GetMaxHP(), 20);
    Saved().GetPowerCoreInfo(0)->Rank = 1;
    EXPECT_FLOAT_EQ(core->GetMaxHP(), 40);
}

} // namespace
