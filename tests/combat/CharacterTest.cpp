// The play-field object model: hits and their gates, parts passing damage on, deaths, the
// booster counter, impact damage and the item-drop thresholds.
#include "PlayerTestSupport.h"

#include "combat/Enemy.h"
#include "combat/HPBar.h"
#include "combat/IngameObject.h"
#include "combat/ItemObject.h"
#include "combat/PrefabController.h"
#include "engine/SpriteRenderer.h"

namespace {

// Counts what the base classes call on a character.
class CountingCharacter : public Character {
    SKYVANE_COMPONENT(CountingCharacter)
public:
    // Bumped on entry to DieByHit, before the base runs, so a second death call would show as 2
    // even if the base did nothing with it.
    int Deaths = 0;
    int CheckDies = 0;
    // Forwards to the base so that the real effects of a death (IsDead, the destroyed object)
    // still happen and can be checked next to the count.
    void DieByHit() override {
        ++Deaths;
        Character::DieByHit();
    }
    // Does not forward, unlike DieByHit: a lost part is only counted here, and whatever the base
    // would decide from it stays out of the test.
    void CheckDie() override { ++CheckDies; }
};

using Status = PlayController::Game_Status;

// One hit on a character with 50 hit points. HpAfter is 30 when the 20 damage lands and 50 when a
// gate stops it.
struct HitCase {
    const char* Name;
    float Damage;
    glm::vec3 Position;
    bool Immortal;
    Status MatchStatus;
    float HpAfter;
};

class CharacterHitTest : public PlayFieldTest, public ::testing::WithParamInterface<HitCase> {};

// The fighter must exist before the hit, because without one no character counts as inside the
// camera and each row would read 50. The gates are set after the characters are made, so they
// affect the hit alone.
TEST_P(CharacterHitTest, OnlyAPositiveHitOnScreenWhilePlayingLands) {
    const HitCase& c = GetParam();
    MakeFighter(100);
    Character* enemy = MakeCharacter(50, c.Position);
    enemy->IsImmortal = c.Immortal;
    Pc->GameStatus = c.MatchStatus;
    enemy->OnHit(c.Damage, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, c.HpAfter) << c.Name;
    EXPECT_FALSE(enemy->IsDead);
}

// Each row after the first changes one thing from the landing hit, so a failure points at a single
// gate. The side edge is inclusive: x 3.6 is hit and 3.61 is not. In height, y 7 is already
// outside.
INSTANTIATE_TEST_SUITE_P(
    Gates, CharacterHitTest,
    ::testing::Values(HitCase{"lands", 20, {0, 0, 0}, false, Status::PLAYING, 30},
                      HitCase{"zero", 0, {0, 0, 0}, false, Status::PLAYING, 50},
                      HitCase{"negative", -10, {0, 0, 0}, false, Status::PLAYING, 50},
                      HitCase{"off screen", 20, {0, 7, 0}, false, Status::PLAYING, 50},
                      HitCase{"on the edge", 20, {3.6f, 0, 0}, false, Status::PLAYING, 30},
                      HitCase{"just past the edge", 20, {3.61f, 0, 0}, false, Status::PLAYING, 50},
                      HitCase{"immortal", 20, {0, 0, 0}, true, Status::PLAYING, 50},
                      HitCase{"paused", 20, {0, 0, 0}, false, Status::PAUSE, 50},
                      HitCase{"after the match", 20, {0, 0, 0}, false, Status::GAMEOVER, 50}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "just
        // past the edge" becomes "just_past_the_edge".
        std::string n = info.param.Name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// MakeFighter is left out on purpose. The camera test answers false without a fighter, and OnHit
// relies on it, so the 20 damage is dropped.
TEST_F(PlayFieldTest, NoFighterMeansNothingIsInsideTheCamera) {
    Character* enemy = MakeCharacter(50);
    EXPECT_FALSE(enemy->IsInsideCamera());
    enemy->OnHit(20, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 50);
}

// A component added by hand has a maximum of 0, so a plain current / maximum would divide by zero.
// The percentage is reported as 100 instead.
TEST_F(PlayFieldTest, ACharacterNeverResetReportsFullHealth) {
    engine::GameObject* g = engine::GameObject::Create("Fresh");
    Character* c = g->AddComponent<Character>();
    EXPECT_EQ(c->MaxHearth, 0);
    EXPECT_FLOAT_EQ(c->GetCurrentHpPercentage(), 100);
}

TEST_F(PlayFieldTest, ResetSumsOwnAndPartHitPointsByLevel) {
    MakeFighter(100);
    Character* enemy = MakeCharacter(40);
    // Levels and increases are set before Reset because that is when the totals are worked out
    // from them.
    enemy->CharacterInfo.IncreaseHp = 5;
    enemy->CharacterLevel = 3;
    MainPart* a = AddPart(enemy, 10);
    a->PartInfo.IncreaseHp = 2;
    a->PartLevel = 4;
    AddPart(enemy, 7);
    enemy->Reset();
    // 40 + 3 * 5, then 10 + 4 * 2 and 7.
    EXPECT_FLOAT_EQ(enemy->MaxHearth, 40 + 15 + 18 + 7);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, enemy->MaxHearth);
    EXPECT_TRUE(enemy->IsShoot);
    EXPECT_FLOAT_EQ(a->CurrentHearth, 18);
    EXPECT_EQ(a->Character.Get(), enemy);
}

// 30 - 40 is clamped to 0 at death, but a later TakeDamage2 still subtracts, giving -5. What must
// not repeat is DieByHit. The destroyed enemy can still be used here because no frame is stepped,
// and objects go at the end of a frame.
TEST_F(PlayFieldTest, ADeadCharacterLosesHitPointsButDiesOnce) {
    MakeFighter(100);
    auto* enemy = MakeCharacter<CountingCharacter>(30);
    enemy->OnHit(40, false);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_FALSE(enemy->IsShoot);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 0);
    EXPECT_TRUE(enemy->gameObject().IsDestroying());
    enemy->TakeDamage2(5);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, -5);
    EXPECT_EQ(enemy->Deaths, 1);
}

TEST_F(PlayFieldTest, PartPassesOnOnlyWhatItHadLeft) {
    MakeFighter(100);
    auto* enemy = MakeCharacter<CountingCharacter>(100);
    MainPart* part = AddPart(enemy, 25);
    enemy->Reset();
    // The character's pool includes its parts: 100 of its own plus 25 from the part. That is why
    // damage to a part has to be taken off the character as well.
    ASSERT_FLOAT_EQ(enemy->CurrentHearth, 125);
    part->OnHit(20, false);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 5);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 105);
    // 5 left, hit for 20: the character loses 5, the part is clamped to 0 and dies.
    part->OnHit(20, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 100);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 0);
    EXPECT_TRUE(part->IsDead);
    // The part's death is reported once to its owner through CheckDie. The owner still has 100 hit
    // points and stays alive.
    EXPECT_EQ(enemy->CheckDies, 1);
    EXPECT_TRUE(part->gameObject().IsDestroying());
    EXPECT_FALSE(enemy->IsDead);
    // A dead part ignores further hits.
    part->OnHit(20, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 100);
    EXPECT_EQ(enemy->CheckDies, 1);
}

// The pool starts at 100 + 30. The hit of 10 lands in PAUSE, where a direct OnHit on a character
// is refused, and leaves 20 on the part and 120 on the character.
TEST_F(PlayFieldTest, PartHitsIgnoreTheMatchStatusAndZeroStillSubtracts) {
    MakeFighter(100);
    Character* enemy = MakeCharacter(100);
    MainPart* part = AddPart(enemy, 30);
    enemy->Reset();
    Pc->GameStatus = PlayController::Game_Status::PAUSE;
    part->OnHit(10, false);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 20);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 120);
    part->OnHit(0, false);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 20);
    // A negative hit goes down the part path (the part gains) but never heals the character.
    part->OnHit(-5, false);
    EXPECT_FLOAT_EQ(part->CurrentHearth, 25);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 120);
}

// The camera gate for a part looks at its owner's position, not its own. With the owner at y 6 the
// part at y 7 is hit; with the owner at y 8 the same hit is ignored.
TEST_F(PlayFieldTest, PartOfAnOnScreenCharacterIsHitOffScreen) {
    MakeFighter(100);
    Character* enemy = MakeCharacter(100, {0, 6, 0});
    MainPart* outside = AddPart(enemy, 30, {0, 1, 0}); // at y 7, off screen
    enemy->Reset();
    outside->OnHit(10, false);
    EXPECT_FLOAT_EQ(outside->CurrentHearth, 20);
    enemy->transform().SetPosition({0, 8, 0});
    outside->OnHit(10, false);
    EXPECT_FLOAT_EQ(outside->CurrentHearth, 20);
}

// Both characters are left with 10.05 - 10 = 0.05. Through TakeDamage2 that remainder counts as
// dead and is set to 0; through OnHit the character lives on with it.
TEST_F(PlayFieldTest, PassOnKillsAtATenthButADirectHitOnlyAtZero) {
    MakeFighter(100);
    auto* byPart = MakeCharacter<CountingCharacter>(10.05f);
    byPart->TakeDamage2(10);
    EXPECT_EQ(byPart->Deaths, 1);
    EXPECT_FLOAT_EQ(byPart->CurrentHearth, 0);

    auto* direct = MakeCharacter<CountingCharacter>(10.05f);
    direct->OnHit(10, false);
    EXPECT_EQ(direct->Deaths, 0);
    EXPECT_NEAR(direct->CurrentHearth, 0.05f, 1e-4);
}

// At y 9 and in PAUSE a direct hit would be refused twice over, yet TakeDamage2 takes 50 to 40.
// Immortality is the one gate here that it keeps.
TEST_F(PlayFieldTest, PassOnIgnoresCameraAndStatusButNotImmortality) {
    MakeFighter(100);
    Character* enemy = MakeCharacter(50, {0, 9, 0});
    Pc->GameStatus = PlayController::Game_Status::PAUSE;
    enemy->TakeDamage2(10);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 40);
    enemy->IsImmortal = true;
    enemy->TakeDamage2(10);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 40);
}

TEST_F(PlayFieldTest, MainPartShieldSoaksWholeHitsThenVanishes) {
    MakeFighter(100);
    Character* enemy = MakeCharacter(100);
    MainPart* gun = AddPart(enemy, 50);
    engine::GameObject* shield = engine::GameObject::Create("Shield");
    shield->transform().SetParent(&gun->transform(), false);
    gun->ShieldPart = shield;
    gun->ShieldAmount = 300;
    enemy->Reset();
    ASSERT_FLOAT_EQ(gun->GetShieldAmount(), 300);
    // The shield has 300 and the hit is 1000. The 700 left over is lost, not carried to the gun or
    // its owner, so they stay at 50 and 100 + 50. The next hit finds no shield and takes the gun
    // to 40.
    gun->OnHit(1000, false);
    EXPECT_FLOAT_EQ(gun->CurrentHearth, 50);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, 150);
    EXPECT_FALSE(shield->ActiveSelf());
    gun->OnHit(10, false);
    EXPECT_FLOAT_EQ(gun->CurrentHearth, 40);
}

// The growth is a whole-number division: level 3 times 4 is 12, and a fifth of it is 2, not 2.4,
// so 300 becomes 302.
TEST_F(PlayFieldTest, PartShieldGrowsWithLevelByWholeFifths) {
    MakeFighter(100);
    Character* enemy = MakeCharacter(100);
    MainPart* gun = AddPart(enemy, 50);
    gun->ShieldAmount = 300;
    gun->PartLevel = 3;
    gun->PartInfo.IncreaseHp = 4; // 12 / 5 = 2
    enemy->Reset();
    EXPECT_FLOAT_EQ(gun->GetShieldAmount(), 302);
}

TEST_F(PlayFieldTest, PartDeathShowsTheWreckAndCallsBack) {
    MakeFighter(100);
    Character* enemy = MakeCharacter(100);
    MainPart* gun = AddPart(enemy, 10);
    engine::GameObject* alive = engine::GameObject::Create("Alive");
    engine::GameObject* dead = engine::GameObject::Create("Dead");
    alive->transform().SetParent(&gun->transform(), false);
    dead->transform().SetParent(&gun->transform(), false);
    gun->AliveBody = alive;
    gun->DeadBody = dead;
    int calls = 0;
    gun->DeadCallBack = [&] { ++calls; };
    enemy->Reset();
    EXPECT_TRUE(alive->ActiveSelf());
    EXPECT_FALSE(dead->ActiveSelf());
    gun->OnHit(10, false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(alive->ActiveSelf());
    EXPECT_TRUE(dead->ActiveSelf());
    // The wreck has to move from the gun to the enemy before the gun is removed, since destroying
    // an object takes its children with it.
    EXPECT_EQ(dead->transform().Parent(), &enemy->transform());
    // Step removes the gun, which would leave the raw pointers dangling. The Ref handles turn
    // empty when their object goes, so they can still be asked afterwards.
    engine::Ref<MainPart> part(gun);
    engine::Ref<engine::GameObject> wreck(dead);
    Step();
    EXPECT_FALSE(part);
    EXPECT_TRUE(wreck);
}

// Each part adds its Damage plus CharacterLevel times IncreaseDamage, here 3 * 0.5 = 1.5, and is
// cut to a whole number before the sum: 11 + 4 + 1. The part with 0 damage still gives 1.
TEST_F(PlayFieldTest, ImpactDamageTruncatesEachPart) {
    Character* enemy = MakeCharacter(100);
    enemy->CharacterLevel = 3;
    int damage[] = {10, 3, 0};
    for (int d : damage) {
        MainPart* p = AddPart(enemy, 1);
        p->PartInfo.Damage = d;
        p->PartInfo.IncreaseDamage = 0.5f;
    }
    // 11.5 + 4.5 + 1.5 truncated term by term is 16; summed first it would be 17.
    EXPECT_EQ(enemy->ImpactDamage(), 16);
}

// Add and Subtract of 0 mean that the call is not made. The last two fields are the counter and
// the remembered previous value afterwards.
struct BoosterCase {
    int Start, Previous, Add, Subtract;
    int Current, PreviousAfter;
};

class BoosterTest : public PlayFieldTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterTest, CounterStaysWithinItsBounds) {
    const BoosterCase& c = GetParam();
    Character* ch = MakeCharacter(10);
    // The previous value is reached through AddBooster, which stores the old count before it adds.
    // This works for the rows below because their Previous is under the top of 6.
    ch->SetCurrentBooster(c.Previous);
    ch->AddBooster(0); // sets _previousBooster to c.Previous when below the top
    // Setting the count leaves the remembered value alone, so Start and Previous can differ, as in
    // the row that starts at 6 with 2 remembered.
    ch->SetCurrentBooster(c.Start);
    // The test for 0 matters: AddBooster(0) would overwrite the previous value with Start. In the
    // row {2, 0, 0, 5, 0, 0} it would then be 2 instead of 0.
    if (c.Add) ch->AddBooster(c.Add);
    if (c.Subtract) ch->SubtractBooster(c.Subtract);
    EXPECT_EQ(ch->GetCurrentBooster(), c.Current);
    EXPECT_EQ(ch->GetPreviousBooster(), c.PreviousAfter);
}

// Three ranges behave differently. Below 6 an add stores the old count and clamps, so 5 + 3 gives
// 6 with 5 remembered. At 6 nothing changes. At 7 the count stays and the remembered value grows
// instead, 2 + 1 = 3, up to 6. Subtracting leaves the remembered value as it was.
INSTANTIATE_TEST_SUITE_P(Edges, BoosterTest,
                         ::testing::Values(BoosterCase{0, 0, 1, 0, 1, 0}, // normal step
                                           BoosterCase{5, 2, 3, 0, 6, 5}, // clamped at the top
                                           BoosterCase{6, 2, 1, 0, 6, 2}, // at the top: nothing
                                           BoosterCase{7, 2, 1, 0, 7, 3}, // above: the return value grows
                                           BoosterCase{7, 5, 3, 0, 7, 6}, // ...but not past the top
                                           BoosterCase{0, 0, 0, 1, 0, 0}, // nothing to lose
                                           BoosterCase{2, 0, 0, 5, 0, 0}, // never below 0
                                           BoosterCase{7, 0, 0, 1, 6, 0}, // a hit in the super state
                                           BoosterCase{3, 0, -5, 0, 0, 3}));

struct DropCase {
    int Roll;
    IngameObject::DropState State;
    IngameObject::DropKind Kind;
};

// ChooseDrop depends only on the roll and the state passed in, so these cases need no play field.
class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, RollPicksTheItem) {
    const DropCase& c = GetParam();
    EXPECT_EQ(IngameObject::ChooseDrop(c.Roll, c.State), c.Kind) << "roll " << c.Roll;
}

// The defaults describe an ordinary match with no item on screen, so a row names only what
// differs. The flags are positional: aura, ship, tiny, drone, first.
IngameObject::DropState S(float hp, int booster, bool aura = false, bool ship = false, bool tiny = false,
                          bool drone = false, bool first = false) {
    IngameObject::DropState s;
    s.FighterHpPercent = hp;
    s.Booster = booster;
    s.AuraOnScreen = aura;
    s.ShipOnScreen = ship;
    s.TinyOnScreen = tiny;
    s.DroneOnScreen = drone;
    s.IsFirstTimeOpen = first;
    return s;
}

using K = IngameObject::DropKind;
// Rows sit on both sides of the limits. Roll 19 heals a fighter at 79 percent, but roll 20 gives a
// power-up even at 10 percent; 49 and 50 part POWER_UP from AURA, 69 and 70 AURA from SHIP, 84 and
// 85 SHIP from TINY_SHIP. The other rows show the fallbacks when the item is already on screen or
// the booster is 0 or 6.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, DropTest,
    ::testing::Values(DropCase{19, S(79, 1), K::REGEN}, DropCase{10, S(85, 1), K::POWER_UP},
                      DropCase{20, S(10, 1), K::POWER_UP}, DropCase{49, S(100, 6), K::POWER_UP},
                      DropCase{49, S(100, 6, false, false, false, false, true), K::AURA},
                      DropCase{50, S(100, 1), K::AURA}, DropCase{69, S(100, 1, true), K::POWER_UP},
                      DropCase{70, S(100, 1), K::SHIP}, DropCase{70, S(100, 0), K::POWER_UP},
                      DropCase{80, S(100, 1), K::SHIP}, DropCase{84, S(100, 1), K::SHIP},
                      DropCase{84, S(100, 1, false, true), K::TINY_SHIP},
                      DropCase{85, S(100, 1), K::TINY_SHIP}, DropCase{99, S(100, 0), K::POWER_UP},
                      DropCase{90, S(100, 2, false, false, true), K::SHIP},
                      DropCase{90, S(100, 2, false, true, true), K::NONE},
                      DropCase{75, S(100, 2, false, true, true, true), K::POWER_UP}));

// The drop takes its roll from the game's random source and makes what the thresholds say,
// through the scene's item registry, into the match's item list.
class DropItemTest : public PlayFieldTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the prefab is instantiated into the scene it
        // prepares. Drops are made through PrefabController::Instance(), so the set-up stops if
        // that is still null.
        PlayFieldTest::SetUp();
        engine::Instantiate(engine::Content::LoadPrefab("Prefabs/Play/PrefabController"));
        ASSERT_NE(PrefabController::Instance(), nullptr);
    }
    // Every item the drops have made, by type.
    std::vector<ItemType> Items() const {
        std::vector<ItemType> out;
        // Empty entries are skipped because the item type is read through the handle.
        for (auto& item : Pc->ListItem)
            if (item) out.push_back(item->ItemType);
        return out;
    }
};

TEST_F(DropItemTest, TheRollDecidesTheItem) {
    MainFighter* f = MakeFighter(100);
    Character* enemy = MakeCharacter(10, {0, 2, 0});
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Odd seeds use a hurt fighter and even ones a full one, while the booster runs through 0,
        // 1 and 2. Seed 3, for example, has 50 hit points and booster 0, so the 40 seeds reach
        // different branches.
        f->CurrentHearth = seed % 2 ? 50.0f : 100.0f;
        f->SetCurrentBooster(static_cast<int>(seed % 3));
        IngameObject::DropState state;
        state.FighterHpPercent = f->GetCurrentHpPercentage();
        state.Booster = f->GetCurrentBooster();
        // The screen flags are read again for each seed and before the drop, since items from
        // earlier seeds stay in the list and change what the next roll gives.
        state.AuraOnScreen = Pc->HaveItemOnScreen(ItemType::AURA);
        state.ShipOnScreen = Pc->HaveItemOnScreen(ItemType::SHIP);
        state.TinyOnScreen = Pc->HaveItemOnScreen(ItemType::TINY_SHIP);
        state.DroneOnScreen = Pc->HaveItemOnScreen(ItemType::DRONE);
        engine::Random::InitState(seed);
        const int roll = engine::Random::Range(0, 100);
        const IngameObject::DropKind kind = IngameObject::ChooseDrop(roll, state);
        // Seeding again rewinds the generator, so OnDropItem draws the same number that was just
        // used for the prediction. This holds only while the roll is the first draw it makes.
        engine::Random::InitState(seed);
        const size_t before = Pc->ListItem.size();
        enemy->OnDropItem();
        // A drop of nothing must leave the list as it was. Skipping the rest also keeps back()
        // from returning an older item, and NONE from indexing the table below.
        if (kind == IngameObject::DropKind::NONE) {
            EXPECT_EQ(Pc->ListItem.size(), before) << "seed " << seed;
            continue;
        }
        ASSERT_EQ(Pc->ListItem.size(), before + 1) << "seed " << seed;
        const ItemType made = Pc->ListItem.back()->ItemType;
        // Indexed by the numeric value of DropKind, so the order must match that enum from GOLD =
        // 0 on. A kind added or moved there needs the same change here.
        const ItemType want[] = {ItemType::GOLD, ItemType::REGEN, ItemType::POWER_UP,
                                 ItemType::AURA, ItemType::SHIP,  ItemType::TINY_SHIP};
        EXPECT_EQ(made, want[static_cast<int>(kind)]) << "seed " << seed << " roll " << roll;
    }
}

TEST_F(DropItemTest, TheScriptedFirstMatchRollsAgainBelowSeventy) {
    Game().IsFirstTimeOpen = true;
    MainFighter* f = MakeFighter(100);
    f->SetCurrentBooster(6);
    Character* enemy = MakeCharacter(10, {0, 2, 0});
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        // This draw is thrown away. It stands for the ordinary first roll, which the scripted
        // match also makes before drawing again below 70; without it the prediction would use the
        // wrong number of the sequence.
        engine::Random::Range(0, 100);
        const int roll = engine::Random::Range(0, 70);
        IngameObject::DropState state;
        state.IsFirstTimeOpen = true;
        state.Booster = 6;
        state.AuraOnScreen = Pc->HaveItemOnScreen(ItemType::AURA);
        const IngameObject::DropKind kind = IngameObject::ChooseDrop(roll, state);
        engine::Random::InitState(seed);
        enemy->OnDropItem();
        const ItemType made = Pc->ListItem.back()->ItemType;
        // Only two outcomes are accepted: AURA when the prediction says so, and POWER_UP for any
        // other kind.
        EXPECT_EQ(made, kind == IngameObject::DropKind::AURA ? ItemType::AURA : ItemType::POWER_UP) << seed;
    }
    for (ItemType t : Items())
        EXPECT_TRUE(t == ItemType::AURA || t == ItemType::POWER_UP);
}

// Rates of 0 and 100 make the outcome certain, so no seed is needed. Each hit of 10 kills a part
// with 5 and costs the enemy just those 5, from 110 down to 100, so the enemy itself never dies
// and adds no drop of its own.
TEST_F(DropItemTest, AnEnemyPartDropsByItsRateAtDeath) {
    MakeFighter(100);
    auto* enemy = MakeCharacter<Enemy>(100, {0, 2, 0});
    MainPart* sure = AddPart(enemy, 5);
    MainPart* never = AddPart(enemy, 5);
    sure->PartInfo.DeadDropRate = 100;
    never->PartInfo.DeadDropRate = 0;
    enemy->Reset();
    // The part that never drops goes first, while the list is still empty, so a wrong drop cannot
    // be confused with the right one.
    never->OnHit(10, false);
    EXPECT_TRUE(Pc->ListItem.empty());
    sure->OnHit(10, false);
    EXPECT_EQ(Pc->ListItem.size(), 1u);
    // A part of anything but an enemy never drops.
    Character* other = MakeCharacter(100, {1, 2, 0});
    MainPart* part = AddPart(other, 5);
    part->PartInfo.DeadDropRate = 100;
    other->Reset();
    part->OnHit(10, false);
    EXPECT_EQ(Pc->ListItem.size(), 1u);
}

// Goes through all the rolls from 0 to 69 with full health, booster 6 and nothing on screen, and
// accepts neither SHIP, TINY_SHIP nor NONE.
TEST(DropFirstMatch, NoRollOfTheScriptedMatchReachesThePartBranches) {
    for (int r = 0; r < 70; ++r) {
        const K kind = IngameObject::ChooseDrop(r, S(100, 6, false, false, false, false, true));
        EXPECT_TRUE(kind == K::POWER_UP || kind == K::AURA || kind == K::REGEN) << r;
    }
}

// The bar over a ship: each hit shows it for 2 s; a ship already hidden (its killing hit pooled
// it) shows none, and asks for no timer on an inactive object.
TEST_F(PlayFieldTest, TheHpBarShowsForTwoSecondsAndNotUnderAHiddenShip) {
    std::string log;
    // Capturing the log is what makes a refused timer visible, as it would otherwise leave no
    // trace in the state of the bar.
    engine::Log::SetCapture(&log);
    auto* ship = engine::GameObject::Create("Ship");
    auto* barObject = engine::GameObject::Create("HpBar");
    barObject->transform().SetParent(&ship->transform());
    auto* fill = engine::GameObject::Create("Fill");
    fill->transform().SetParent(&barObject->transform());
    fill->AddComponent<engine::SpriteRenderer>();
    auto* bar = barObject->AddComponent<HPBar>();
    bar->SpriteRenderer = fill->GetComponent<engine::SpriteRenderer>();
    Step();
    // The bar was created active and hides itself in its first frame, so it is not seen before the
    // first hit.
    EXPECT_FALSE(barObject->ActiveSelf());
    bar->SetPercent(40);
    EXPECT_TRUE(barObject->ActiveSelf());
    EXPECT_NEAR(bar->Width(), 0.4f * bar->MaxWidth(), 1e-5f);
    // The cast drops any fraction of a frame, so two more are added to be sure that the full 2 s
    // have passed.
    Step(static_cast<int>(2.0f / FRAME) + 2);
    EXPECT_FALSE(barObject->ActiveSelf()) << "hidden 2 s later";

    ship->SetActive(false);
    bar->SetPercent(0);
    // ActiveSelf is the bar's own flag and does not depend on the hidden ship, so false means that
    // SetPercent did not switch the bar on.
    EXPECT_FALSE(barObject->ActiveSelf());
    // Matches part of the engine's message, so a change to that wording has to be repeated here
    // for the check to keep its meaning.
    EXPECT_EQ(log.find("routine cannot start"), std::string::npos) << log;
}

} // namespace
