// The player's group from its templates: set-up, changing pieces, the level formulas, the
// damage bonuses, hits on the fighter, the super state, items, shield and death.
#include "PlayerTestSupport.h"

#include "combat/CharacterShooting.h"
#include "combat/ClearEnemy.h"
#include "combat/Drone.h"
#include "combat/FollowTheObject.h"
#include "combat/LaserShooting.h"
#include "combat/Magnet.h"
#include "combat/PartTemplates.h"
#include "combat/PowerCore.h"
#include "combat/RandomRotate.h"
#include "combat/Shield.h"
#include "combat/WeaponMainPlayer.h"
#include "engine/CircleCollider2D.h"
#include "engine/FindObjects.h"
#include "engine/LineRenderer.h"
#include "engine/SkeletonAnimation.h"

#include <set>

namespace {

// Gives the name of the skin a part's skeleton wears now, or an empty string when none is set, so
// a comparison fails with readable text instead of reading through null. The part itself must have
// a SkeletonAnimation, which is not checked.
std::string SkinName(MainPart* part) {
    const engine::SkinData* skin = part->SkeletonAnimation->GetSkeleton().Skin();
    return skin ? skin->Name : std::string();
}

// The full health a group should have, worked out from the templates rather than from the built
// fighter: the ship's own Hp, its gun's Hp and the wing's Hp twice, for left and right. A ship
// with 100, a gun with 20 and wings with 5 give 130. The core adds nothing. Both ids must have
// templates, as the lookups are read unchecked.
float TemplateHp(int ship, int tiny) {
    const PartInfo* gun = PartTemplates::FindPartInfo(PartType::MAIN, ship);
    const PartInfo* wing = PartTemplates::FindPartInfo(PartType::SUB, tiny);
    const auto* t = engine::Content::LoadPrefab(PartTemplates::ShipPath(ship));
    const float own = t->GetComponent<MainFighter>()->CharacterInfo.Hp;
    return own + static_cast<float>(gun->Hp + 2 * wing->Hp);
}

TEST_F(PlayFieldTest, GroupLinksFighterWingsAndCore) {
    Player* p = LoadGroup(1, 2, 0);
    MainFighter* f = Fighter();
    ASSERT_NE(f, nullptr);
    // The order of MainParts matters to the tests below: 0 is the fighter's own gun, 1 and 2 are
    // the left and right wings, and 3 is the extra gun, which is in the list even while it is
    // switched off.
    ASSERT_EQ(f->MainParts.size(), 4u);
    EXPECT_EQ(f->MainParts[1].Get(), p->TinyL.Get());
    EXPECT_EQ(f->MainParts[2].Get(), p->TinyR.Get());
    EXPECT_TRUE(dynamic_cast<WeaponMainPlayer*>(f->MainParts[0].Get()));
    EXPECT_EQ(f->PowerCore.Get(), p->PowerCore.Get());
    EXPECT_EQ(p->PowerCore->Character.Get(), f);
    EXPECT_EQ(p->TinyL->Character.Get(), f);
    EXPECT_EQ(p->TinyL->GetComponent<FollowTheObject>()->Target.Get(), f->TinyL.Get());
    EXPECT_EQ(p->TinyR->GetComponent<FollowTheObject>()->Target.Get(), f->TinyR.Get());
    EXPECT_EQ(p->PowerCore->GetComponent<FollowTheObject>()->Target.Get(), &f->transform());
    // The right wing is the left one mirrored.
    EXPECT_LT(p->TinyR->SkeletonAnimation->transform().LocalScale().x, 0);
    EXPECT_GT(p->TinyL->SkeletonAnimation->transform().LocalScale().x, 0);
    EXPECT_FLOAT_EQ(f->MaxHearth, TemplateHp(1, 2));
    EXPECT_FLOAT_EQ(f->CurrentHearth, f->MaxHearth);
    EXPECT_FALSE(p->Shield->gameObject().ActiveSelf());
    EXPECT_EQ(p->CurrentShip, 1);
    EXPECT_EQ(p->CurrentTinyShip, 2);
}

TEST_F(PlayFieldTest, SavedLevelsReachThePartsAndTheExtraGunJoinsAtTen) {
    // The levels are saved before the group is loaded, because the parts take them while they are
    // built.
    Saved().GetShipInfo(0)->Level = 9;
    Saved().GetTinyInfo(0)->Level = 4;
    Saved().GetTinyInfo(0)->Rank = 2;
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    EXPECT_EQ(f->MainParts[0]->PartLevel, 9);
    EXPECT_EQ(f->MainParts[3]->PartLevel, 9);
    EXPECT_EQ(Group->TinyL->PartLevel, 4);
    EXPECT_EQ(Group->TinyR->PartRank, 2);
    EXPECT_EQ(SkinName(Group->TinyL.Get()), "s1_lv3");
    EXPECT_EQ(SkinName(Group->TinyR.Get()), "s1_lv3");
    // The extra gun already has level 9, as checked above, but stays inactive. One more level is
    // the boundary that switches it on.
    EXPECT_FALSE(f->MainParts[3]->gameObject().ActiveSelf());

    Saved().GetShipInfo(0)->Level = 10;
    // Choosing the ship that is already flying is not ignored: it goes through the set-up again
    // and picks up the new saved level. The fighter is fetched again afterwards, since a change
    // may put another one in its place.
    ASSERT_TRUE(Group->ChangeShip(0));
    EXPECT_TRUE(Fighter()->MainParts[3]->gameObject().ActiveSelf());
}

TEST_F(PlayFieldTest, ChangingShipKeepsHpPercentageAndBooster) {
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    // The share of health is carried over, not the points. At 40 percent, a fighter with 80 of 200
    // would go on with 120 of 300 if the new ship's maximum were 300.
    f->CurrentHearth = f->MaxHearth * 0.4f;
    f->SetCurrentBooster(4);
    const glm::vec3 at{1.5f, -2, 0};
    f->transform().SetPosition(at);
    ASSERT_TRUE(Group->ChangeShip(5));
    MainFighter* g = Fighter();
    ASSERT_NE(g, f);
    EXPECT_NEAR(g->GetCurrentHpPercentage(), 40, 1e-3);
    EXPECT_FLOAT_EQ(g->MaxHearth, TemplateHp(5, 0));
    EXPECT_EQ(g->GetCurrentBooster(), 4);
    EXPECT_EQ(g->transform().Position(), at);
    // No frame has run since the change, so the old fighter can still be asked whether it is on
    // its way out.
    EXPECT_TRUE(f->gameObject().IsDestroying());
    // Wings and core now serve the new fighter.
    EXPECT_EQ(Group->TinyL->Character.Get(), g);
    EXPECT_EQ(Group->PowerCore->Character.Get(), g);

    // A second share, 25 instead of 40, shows that the percentage is taken afresh at each change.
    // Wings count towards the maximum, so a wing change also has to rescale the current health.
    g->CurrentHearth = g->MaxHearth * 0.25f;
    ASSERT_TRUE(Group->ChangeTinyShip(3));
    EXPECT_NEAR(Fighter()->GetCurrentHpPercentage(), 25, 1e-3);
    ASSERT_TRUE(Group->ChangePowercore(2));
    EXPECT_NEAR(Fighter()->GetCurrentHpPercentage(), 25, 1e-3);
    EXPECT_EQ(Fighter()->GetCurrentBooster(), 4);
}

TEST_F(PlayFieldTest, AnIdWithoutTemplateKeepsThePreviousPiece) {
    LoadGroup(2, 1, 0);
    MainFighter* f = Fighter();
    MainPart* wing = Group->TinyL.Get();
    std::string log;
    // The log writes into a local string, so capturing must be switched off before the test
    // returns. The checks in between are EXPECTs, which carry on after a failure, so the
    // switch-off is always reached.
    engine::Log::SetCapture(&log);
    EXPECT_FALSE(Group->ChangeShip(42));
    EXPECT_FALSE(Group->ChangeTinyShip(-1));
    EXPECT_FALSE(Group->ChangePowercore(4));
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("42"), std::string::npos) << log;
    EXPECT_NE(log.find("keeping ship 2"), std::string::npos) << log;
    // The same pointers as before mean that a refused change leaves the old pieces untouched,
    // rather than building equal ones in their place. The current ids must not move either.
    EXPECT_EQ(Fighter(), f);
    EXPECT_FALSE(f->gameObject().IsDestroying());
    EXPECT_EQ(Group->TinyL.Get(), wing);
    EXPECT_EQ(Group->CurrentShip, 2);
    EXPECT_EQ(Group->CurrentTinyShip, 1);
    EXPECT_EQ(Group->CurrentPowerCore, 0);
}

TEST_F(PlayFieldTest, WingSpecialsByIdAndLevel) {
    Saved().GetTinyInfo(3)->Level = 10;
    LoadGroup(0, 5, 0);
    StepSeconds(1); // the green wings keep their turn in flight
    // Angles are read in the range 0 to 360, so 345 is a turn of -15 degrees, the mirror image of
    // the right wing's 15.
    EXPECT_NEAR(Group->TinyL->transform().EulerAngles().z, 345, 1e-3);
    EXPECT_NEAR(Group->TinyR->transform().EulerAngles().z, 15, 1e-3);

    ASSERT_TRUE(Group->ChangeTinyShip(3));
    // This is the template's own entry. Comparing against it also shows that the shorter interval
    // is applied to the wing's copy of the data and not written back to the template.
    const PartInfo* authored = PartTemplates::FindPartInfo(PartType::SUB, 3);
    for (MainPart* wing : {Group->TinyL.Get(), Group->TinyR.Get()}) {
        EXPECT_FLOAT_EQ(wing->PartInfo.AttackSpeed, authored->AttackSpeed - 0.5f);
        EXPECT_FLOAT_EQ(wing->GetComponent<RandomRotate>()->Speed, 0.2f);
        EXPECT_NEAR(wing->transform().EulerAngles().z, 0, 1e-3);
    }
    // Below level 10 the wing keeps its authored interval.
    Saved().GetTinyInfo(3)->Level = 9;
    // The wings are built again from the template, so the half second taken off at level 10 does
    // not linger.
    ASSERT_TRUE(Group->ChangeTinyShip(3));
    EXPECT_FLOAT_EQ(Group->TinyL->PartInfo.AttackSpeed, authored->AttackSpeed);
}

TEST_F(PlayFieldTest, LevelFormulas) {
    MainFighter* f = MakeFighter(100);
    auto* gun = AddPart<WeaponMainPlayer>(f, 0);
    auto* wing = AddPart(f, 0);
    for (MainPart* p : {static_cast<MainPart*>(gun), wing}) {
        p->PartInfo.PartType = p == gun ? PartType::MAIN : PartType::SUB;
        p->PartInfo.Damage = 10;
        p->PartInfo.IncreaseDamage = 1.5f;
        p->PartInfo.BulletAmount = 1;
        p->PartInfo.BulletIncreaseAmount = 0.5f;
        p->PartInfo.MaxBulletAmount = 4;
        p->PartInfo.AttackSpeed = 0.3f;
        p->PartInfo.IncreaseAttackSpeed = 0.01f;
        p->PartInfo.MaxAttackSpeed = 0.2f;
        p->PartInfo.BulletSpeed = 10;
        p->PartInfo.BulletIncreaseSpeed = 0.5f;
        p->PartLevel = 4;
    }
    f->Reset();
    // At level 4 each value moves four steps from its base: damage 10 + 4 x 1.5 = 16, bullet speed
    // 10 + 4 x 0.5 = 12, firing interval 0.3 - 4 x 0.01 = 0.26 s.
    EXPECT_FLOAT_EQ(gun->GetDamage(), 16);
    EXPECT_FLOAT_EQ(gun->GetButlletSpeed(), 12);
    EXPECT_FLOAT_EQ(gun->GetFireRate(), 0.26f);
    // The player's bullets follow the booster counter: 1 + 0.5 n, truncated, at most 4.
    const int expected[] = {1, 1, 2, 2, 3, 3, 4};
    for (int n = 0; n <= 6; ++n) {
        f->SetCurrentBooster(n);
        EXPECT_EQ(gun->GetBulletAmount(), expected[n]) << n;
    }
    // Unlimited, the interval would be 0.3 - 40 x 0.01 = -0.1 s. MaxAttackSpeed is the highest
    // rate, which makes it the shortest interval, so 0.2 is the result.
    gun->PartLevel = 40; // far past the floor
    EXPECT_FLOAT_EQ(gun->GetFireRate(), 0.2f);
    gun->PartLevel = 4;

    // Super state: every gun at its maximum, only the fighter's own gun twice as fast.
    f->SetCurrentBooster(0);
    f->SetAura(6);
    EXPECT_EQ(gun->GetBulletAmount(), 4);
    EXPECT_EQ(wing->GetBulletAmount(), 4);
    EXPECT_FLOAT_EQ(gun->GetFireRate(), 0.13f);
    EXPECT_FLOAT_EQ(wing->GetFireRate(), 0.26f);

    // Anyone else's guns count bullets by level.
    Character* enemy = MakeCharacter(10);
    MainPart* enemyGun = AddPart(enemy, 0);
    enemyGun->PartInfo = gun->PartInfo;
    enemyGun->PartLevel = 3;
    enemy->Reset();
    // Level 3 gives 1 + 3 x 0.5 = 2.5, truncated to 2 bullets, and damage 10 + 3 x 1.5 = 14.5. The
    // owner decides which counter is used, since the part data is the same as the gun's above.
    EXPECT_EQ(enemyGun->GetBulletAmount(), 2);
    EXPECT_FLOAT_EQ(enemyGun->GetDamage(), 14.5f);
}

// One row of the bonus table: the saved ranks of ship, wing and core, the two card values in
// percent, and the damage expected from a gun and a wing whose base damage is 100.
struct BonusCase {
    int ShipRank, TinyRank, CoreRank;
    float MainCard, SubCard;
    float MainDamage, SubDamage;
};

class DamageBonusTest : public PlayFieldTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(DamageBonusTest, RanksAndCardsRaiseThePlayersDamage) {
    const BonusCase& c = GetParam();
    CardsData cards;
    for (int t = 0; t < 7; ++t) {
        CardInfo card;
        card.CardId = t;
        // Card 4 raises the main gun and card 5 the wings. The other cards are present with zeros,
        // so they cannot disturb the result.
        card.CardValues = {t == 4 ? c.MainCard : t == 5 ? c.SubCard : 0.0f, 0, 0};
        cards.Params.push_back(card);
    }
    const CardsData* saved = DataManager::Instance().CardsData;
    // The data manager now points at a local object. It must outlive the damage calls and be
    // swapped back at the end, or later tests would read a dead pointer. For the same reason the
    // checks here must not return early.
    DataManager::Instance().CardsData = &cards;
    Saved().CardsInfo[4].IsUnlock[0] = true;
    Saved().CardsInfo[5].IsUnlock[0] = true;
    Saved().GetShipInfo(0)->Rank = c.ShipRank;
    Saved().GetTinyInfo(0)->Rank = c.TinyRank;
    Saved().GetPowerCoreInfo(0)->Rank = c.CoreRank;

    MainFighter* f = MakeFighter(100);
    MainPart* gun = AddPart(f, 0);
    MainPart* wing = AddPart(f, 0);
    MainPart* core = AddPart(f, 0);
    // The first part keeps the type it was made with and is expected to count as a main gun. The
    // other two are given their types below.
    gun->PartInfo.Damage = wing->PartInfo.Damage = core->PartInfo.Damage = 100;
    wing->PartInfo.PartType = PartType::SUB;
    core->PartInfo.PartType = PartType::COREPOWER;
    f->Reset();
    EXPECT_NEAR(gun->GetDamage(), c.MainDamage, 1e-3);
    EXPECT_NEAR(wing->GetDamage(), c.SubDamage, 1e-3);
    // The core's own damage stays at its base in every row, even when its rank lifts the guns and
    // wings.
    EXPECT_FLOAT_EQ(core->GetDamage(), 100);
    DataManager::Instance().CardsData = saved;
}

// The bonuses multiply. Rank 1 doubles a piece's own damage, rank 2 of the ship also gives the
// wings 1.3 and rank 2 of the wings gives the gun 1.3, while core rank 2 gives both 1.2. In the
// last row the gun gets 150 x 2 x 1.2 = 360, without the 1.3 because the wing has rank 1, and the
// wing gets 100 x 2 x 1.3 x 1.2 = 312.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, DamageBonusTest,
    ::testing::Values(BonusCase{0, 0, 0, 0, 0, 100, 100}, BonusCase{0, 0, 0, 10, 20, 110, 120},
                      BonusCase{1, 0, 0, 0, 0, 200, 100}, BonusCase{0, 1, 0, 0, 0, 100, 200},
                      BonusCase{2, 2, 0, 0, 0, 260, 260}, BonusCase{0, 0, 2, 0, 0, 120, 120},
                      BonusCase{2, 1, 2, 50, 0, 150 * 2 * 1.2f, 100 * 2 * 1.3f * 1.2f}));

TEST_F(PlayFieldTest, AHitOnTheFighterCostsABoosterAndCounts) {
    // True means the hint is still due; giving it clears the flag.
    Game().TutorialInfo.FirstDamaged = true;
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    f->SetCurrentBooster(3);
    MatchData& match = DataManager::Instance().MatchData;
    match.IsUndamaged = true;
    const float hp = f->CurrentHearth;
    f->OnHit(10, false);
    EXPECT_FLOAT_EQ(f->CurrentHearth, hp - 10);
    EXPECT_EQ(f->GetCurrentBooster(), 2);
    EXPECT_FALSE(match.IsUndamaged);
    EXPECT_EQ(match.DamagedCount, 1);
    // The first damage of a player's career gives a hint, once.
    EXPECT_FALSE(Game().TutorialInfo.FirstDamaged);
}

// The magnet's reach starts from the radius its template gives the circle, not a fixed one.
TEST_F(PlayFieldTest, TheMagnetStartsFromItsAuthoredRadius) {
    MainFighter* f = MakeFighter(100);
    auto* field = engine::GameObject::Create("Magnet");
    field->transform().SetParent(&f->transform(), false);
    auto* circle = field->AddComponent<engine::CircleCollider2D>();
    // The radius is set before the first Reset, which must take it as the base reach.
    circle->Radius = 1.25f;
    f->Magnet = field->AddComponent<Magnet>();
    f->Reset();
    EXPECT_FLOAT_EQ(circle->Radius, 1.25f);
    DataManager::Instance().ListBoosters[static_cast<size_t>(BoosterType::MAGNET)] = true;
    // Reset works out the reach anew from the booster flags. The third call has to return to 1.25,
    // so the base must be kept apart from the circle's current radius, which is 10 by then.
    f->Reset();
    EXPECT_FLOAT_EQ(circle->Radius, 10.0f);
    DataManager::Instance().ListBoosters = {};
    f->Reset();
    EXPECT_FLOAT_EQ(circle->Radius, 1.25f) << "widened by the booster once, the base stays as authored";
}

TEST_F(PlayFieldTest, TheFirstDamageHintWaitsOutTheTutorialMatch) {
    Game().TutorialInfo.FirstDamaged = true;
    LoadGroup(0, 0, 0);
    Game().IsFirstTimeOpen = true;
    Fighter()->OnHit(10, false);
    // The flag is still set, so the hint is held back and not used up by this hit.
    EXPECT_TRUE(Game().TutorialInfo.FirstDamaged);
}

TEST_F(PlayFieldTest, PowerUpAtTheTopStaysAndStillHints) {
    Game().TutorialInfo.FirstPowerUp = true;
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    f->SetCurrentBooster(6);
    // The counter is already at its top of 6. The hint therefore depends on the power-up being
    // taken, not on the counter rising.
    f->TransformToNextBooster();
    EXPECT_EQ(f->GetCurrentBooster(), 6);
    EXPECT_FALSE(Game().TutorialInfo.FirstPowerUp);
}

TEST_F(PlayFieldTest, FighterDeathHidesTheGroupAndEndsTheMatch) {
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    // One point more than the remaining health makes the hit deadly whatever the templates say.
    f->OnHit(f->CurrentHearth + 1, false);
    EXPECT_TRUE(f->IsDead);
    EXPECT_FALSE(f->IsShoot);
    EXPECT_FALSE(Group->gameObject().ActiveSelf());
    // Death hides the group but does not destroy the fighter, so references to it stay usable
    // after the match has ended.
    EXPECT_FALSE(f->gameObject().IsDestroying());
    EXPECT_NE(Pc->GameStatus, PlayController::Game_Status::PLAYING);
}

TEST_F(PlayFieldTest, SuperStateRunsOutOnGameTime) {
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    Group->ExcAuraItem();
    EXPECT_TRUE(f->IsAura);
    EXPECT_TRUE(f->AuraEffect->ActiveSelf());
    EXPECT_EQ(DataManager::Instance().MatchData.NumUseSuperBooster, 1);
    // The item lasts about 6 s. Checking at 5.9 s and again at 6.1 s leaves several frames on
    // either side, so rounding of the frame time does not decide the result.
    StepSeconds(5.9f);
    EXPECT_TRUE(f->IsAura);
    StepSeconds(0.2f);
    EXPECT_FALSE(f->IsAura);
    EXPECT_FALSE(f->AuraEffect->ActiveSelf());
}

TEST_F(PlayFieldTest, RegenItemHealsAFifthNeverPastFull) {
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    f->CurrentHearth = f->MaxHearth * 0.5f;
    Group->ExcRegenItem();
    // The fifth is taken from the maximum: 50 + 20 = 70 percent, where a fifth of the current
    // health would give 60. The next two items would reach 110 and are cut at full.
    EXPECT_NEAR(f->GetCurrentHpPercentage(), 70, 1e-3);
    Group->ExcRegenItem();
    Group->ExcRegenItem();
    EXPECT_FLOAT_EQ(f->CurrentHearth, f->MaxHearth);
}

TEST_F(PlayFieldTest, ShieldMakesTheFighterImmortalForItsTime) {
    LoadGroup(0, 0, 0);
    MainFighter* f = Fighter();
    f->transform().SetPosition({1, 1, 0});
    Group->Shield->ActiveShield();
    EXPECT_TRUE(f->IsImmortal);
    EXPECT_TRUE(Group->Shield->gameObject().ActiveSelf());
    const float hp = f->CurrentHearth;
    f->OnHit(50, false);
    EXPECT_FLOAT_EQ(f->CurrentHearth, hp);
    f->transform().SetPosition({-1, 2, 0});
    Step();
    // One frame is enough and the positions are exactly equal, so the shield takes over the
    // fighter's place without easing behind it.
    EXPECT_EQ(Group->Shield->transform().Position(), f->transform().Position());
    StepSeconds(3.0f);
    EXPECT_FALSE(f->IsImmortal);
    EXPECT_FALSE(Group->Shield->gameObject().ActiveSelf());
}

TEST_F(PlayFieldTest, VictoryFliesTheFighterOffTheTop) {
    LoadGroup(0, 0, 0);
    Fighter()->OnWin();
    StepSeconds(0.85f);
    EXPECT_NEAR(Fighter()->transform().Position().y, 8, 1e-3);
}

class FiringTest : public PlayFieldTest {
protected:
    // Seconds between the volleys an emitter fires over `seconds` of play.
    std::vector<double> VolleyGaps(CharacterShooting* gun, float seconds) {
        // A change of NextFire marks a volley, as the gun sets a new time when it fires. The
        // moments are noted once per frame, so a gap can be off by about one frame, which is the
        // tolerance the test below allows.
        std::vector<double> fired;
        double next = gun->NextFire();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            if (gun->NextFire() != next) {
                fired.push_back(engine::Time::time());
                next = gun->NextFire();
            }
        }
        std::vector<double> gaps;
        // Each gap needs two volleys, so n volleys give n - 1 gaps, and none or one gives an empty
        // list.
        for (size_t i = 1; i < fired.size(); ++i)
            gaps.push_back(fired[i] - fired[i - 1]);
        return gaps;
    }
};

TEST_F(FiringTest, SuperStateDoublesOnlyTheMainGunsRate) {
    LoadGroup(0, 3, 0);
    MainFighter* f = Fighter();
    MainPart* gun = f->MainParts[0].Get();
    MainPart* wing = Group->TinyL.Get();
    for (MainPart* p : {gun, wing}) {
        // Both pieces get the same 0.3 s interval with no change by level. The limit of 0.05 s
        // lies well below the doubled rate's 0.15 s, so it cannot hide the difference.
        p->PartInfo.AttackSpeed = 0.3f;
        p->PartInfo.IncreaseAttackSpeed = 0;
        p->PartInfo.MaxAttackSpeed = 0.05f;
    }
    // The two measurements run one after the other and take 3 s together, so the super state has
    // to outlast both.
    f->SetAura(30);
    const std::vector<double> main = VolleyGaps(gun->CharacterShooting.Get(), 1.5f);
    // A minimum number of gaps keeps the loop from passing on an empty list. At 0.15 s about ten
    // volleys fit into 1.5 s; at 0.3 s, for the wing, about five.
    ASSERT_GE(main.size(), 6u);
    for (double gap : main)
        EXPECT_NEAR(gap, 0.15, 1.0 / 60 + 1e-6);
    const std::vector<double> side = VolleyGaps(wing->CharacterShooting.Get(), 1.5f);
    ASSERT_GE(side.size(), 3u);
    for (double gap : side)
        EXPECT_NEAR(gap, 0.3, 1.0 / 60 + 1e-6);
    EXPECT_EQ(wing->GetBulletAmount(), wing->PartInfo.MaxBulletAmount);
    EXPECT_EQ(gun->GetBulletAmount(), gun->PartInfo.MaxBulletAmount);
}

TEST_F(FiringTest, EveryPieceCarriesItsEmitter) {
    for (int ship = 0; ship < PartTemplates::SHIP_COUNT; ++ship) {
        // Level 10 brings in the extra gun, so part 3 is tested in its active state.
        Saved().GetShipInfo(ship)->Level = 10;
        // The ship's number also serves as the wing's, so one loop covers both sets.
        LoadGroup(ship, ship, 1);
        MainFighter* f = Fighter();
        for (size_t i : {size_t{0}, size_t{3}}) {
            CharacterShooting* emitter = f->MainParts[i]->CharacterShooting.Get();
            ASSERT_NE(emitter, nullptr) << "ship " << ship << " part " << i;
            EXPECT_EQ(emitter->CharacterParent.Get(), f);
            // A gun fires bullets; a beam (the laser ship's) draws its line instead.
            auto* laser = dynamic_cast<LaserShooting*>(emitter);
            EXPECT_TRUE(emitter->BulletPrefab.Get() || (laser && laser->LineRenderer.Get()))
                << "ship " << ship;
        }
        ASSERT_NE(Group->TinyL->CharacterShooting.Get(), nullptr) << "wing " << ship;
        EXPECT_EQ(Group->TinyR->CharacterShooting->WeaponParent.Get(), Group->TinyR.Get());
        EXPECT_NE(Group->PowerCore->CharacterShooting.Get(), nullptr);
    }
}

TEST_F(PlayFieldTest, ADroneItemSendsTheOldDroneAway) {
    LoadGroup(0, 0, 0);
    Group->AppearDrone(0);
    ::Drone* first = Group->Drone.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ChaPa.Get(), Fighter());
    // The old drone is marked dead at once, but its object can still be read here, as no frame has
    // run since the call.
    Group->AppearDrone(3);
    EXPECT_TRUE(first->IsDead);
    ASSERT_NE(Group->Drone.Get(), first);
    EXPECT_FALSE(Group->Drone->IsDead);
    // A ship change keeps the drone serving the new fighter.
    ASSERT_TRUE(Group->ChangeShip(1));
    EXPECT_EQ(Group->Drone->ChaPa.Get(), Fighter());
}

TEST_F(PlayFieldTest, ClearingBlastStartsAtTheFighter) {
    LoadGroup(0, 0, 0);
    Fighter()->transform().SetPosition({1, -3, 0});
    Group->ActiveClearEnemy();
    ClearEnemy* blast = engine::FindObjectOfType<ClearEnemy>();
    ASSERT_NE(blast, nullptr);
    // No frame runs between the call and this check, so the exact comparison sees the starting
    // place and not a later one.
    EXPECT_EQ(blast->transform().Position(), glm::vec3(1, -3, 0));
}

TEST_F(PlayFieldTest, ProviderReadsTheTemplates) {
    PartTemplates::InstallPartInfoProvider();
    Saved().GetShipInfo(0)->IsUnlock = true;
    EXPECT_GT(DataManager::Instance().GetAttackMainShipPoint(0), 0);
    EXPECT_GT(DataManager::Instance().GetAttackSubShipPoint(0), 0);
    // Each main ship plays differently: no two have the same strength figure.
    std::set<int> points;
    for (int id = 0; id < PartTemplates::SHIP_COUNT; ++id)
        points.insert(DataManager::Instance().GetAttackMainShipPoint(id));
    // A set drops duplicates, so six entries mean six different figures. Two ships with equal
    // strength would make it smaller.
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(PartTemplates::FindPartInfo(PartType::MAIN, 6), nullptr);
    EXPECT_EQ(PartTemplates::FindPartInfo(PartType::SUB, -1), nullptr);
    EXPECT_EQ(PartTemplates::FindPartInfo(PartType::COREPOWER, 3)->Id, 3);
    // The provider sits in the shared data manager and would otherwise stay installed for the
    // tests that follow.
    DataManager::Instance().SetPartInfoProvider(nullptr);
}

} // namespace
