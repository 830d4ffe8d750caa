#include "match/Autopilot.h"
#include "match/MatchRunner.h"

#include "data/MatchData.h"
#include "data/Profile.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const glm::vec2 MIN{-3.1f, -5.9f}, MAX{3.1f, 0.5f};
constexpr float DT = 1.0f / 60;

TEST(AutopilotChoice, StepsOutOfTheWayOfAShotComingStraightAtIt) {
    const glm::vec2 fighter{0, -4};
    std::vector<Autopilot::Threat> shot = {{{0, -2.5f}, {0, -6}, 0.1f}};
    auto plan = Autopilot::Choose(fighter, MIN, MAX, shot, {}, nullptr, DT);
    EXPECT_GT(std::fabs(plan.Target.x - fighter.x), 0.35f) << "sideways out of its line";
    EXPECT_FLOAT_EQ(plan.Danger, 0.0f);
    // Standing still would have been a hit.
    auto stay = Autopilot::Choose(fighter, fighter, fighter, shot, {}, nullptr, DT);
    EXPECT_GT(stay.Danger, 4.0f);
}

TEST(AutopilotChoice, LinesUpUnderItsTargetAndPicksUpItems) {
    const glm::vec2 fighter{-2, -4};
    float aim = 1.5f;
    auto plan = Autopilot::Choose(fighter, MIN, MAX, {}, {}, &aim, DT);
    EXPECT_NEAR(plan.Target.x, 1.5f, 0.3f);
    std::vector<Autopilot::Lure> coin = {{{-1.0f, -3.0f}, 3.0f}};
    plan = Autopilot::Choose(fighter, MIN, MAX, {}, coin, nullptr, DT);
    EXPECT_LT(glm::length(plan.Target - coin[0].Position), 0.5f);
}

TEST(AutopilotChoice, StaysInsideTheBorders) {
    std::vector<Autopilot::Threat> wall;
    for (float x = -3.0f; x <= 3.0f; x += 0.4f)
        wall.push_back({{x, -3.0f}, {0, -4}, 0.1f});
    auto plan = Autopilot::Choose({3.0f, -5.8f}, MIN, MAX, wall, {}, nullptr, DT);
    EXPECT_GE(plan.Target.x, MIN.x);
    EXPECT_LE(plan.Target.x, MAX.x);
    EXPECT_GE(plan.Target.y, MIN.y);
    EXPECT_LE(plan.Target.y, MAX.y);
}

TEST(MatchRunnerOptions, StageAndModeOutsideTheirRangesAreRefused) {
    struct Case {
        int Stage, Mode;
        bool Ok;
    };
    const Case cases[] = {{1, 0, true},   {50, 2, true}, {0, 0, false}, {51, 0, false},
                          {-3, 1, false}, {5, 3, false}, {5, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchRunner::Validate(c.Stage, c.Mode).empty(), c.Ok) << c.Stage << " " << c.Mode;
}

// A bot run flies the parts it is told to and leaves the save's own levels and ranks as they were;
// only the flown ship, wing ship and core change, and an option left unset changes nothing.
TEST(MatchRunnerOptions, FlownPartsTakeTheAskedLevelAndRankAndGetTheirOwnBack) {
    struct Case {
        int Level, Rank;
        int WantLevel, WantRank; // of the flown parts during the run
    };
    const Case cases[] = {{45, 1, 45, 1}, {12, -1, 12, 2}, {-1, 0, 7, 0}, {-1, -1, 7, 2}};
    for (const Case& c : cases) {
        Profile profile;
        for (auto* list : {&profile.ShipParts, &profile.TinyParts, &profile.PowerCoreParts})
            for (Part& part : *list) {
                part.Level = 7;
                part.Rank = 2;
            }
        {
            MatchRunner::Options options;
            options.PartLevel = c.Level;
            options.PartRank = c.Rank;
            MatchRunner runner(options);
            runner.OverrideFlownParts(profile, 2, 1, 3);
            for (const Part* flown :
                 {profile.GetShipInfo(2), profile.GetTinyInfo(1), profile.GetPowerCoreInfo(3)}) {
                EXPECT_EQ(flown->Level, c.WantLevel) << c.Level << " " << c.Rank;
                EXPECT_EQ(flown->Rank, c.WantRank) << c.Level << " " << c.Rank;
            }
            for (const Part* other :
                 {profile.GetShipInfo(0), profile.GetTinyInfo(2), profile.GetPowerCoreInfo(0)}) {
                EXPECT_EQ(other->Level, 7);
                EXPECT_EQ(other->Rank, 2);
            }
        } // the runner goes: the save gets its own back
        for (const Part* flown :
             {profile.GetShipInfo(2), profile.GetTinyInfo(1), profile.GetPowerCoreInfo(3)}) {
            EXPECT_EQ(flown->Level, 7) << c.Level << " " << c.Rank;
            EXPECT_EQ(flown->Rank, 2) << c.Level << " " << c.Rank;
        }
    }
}

TEST(MatchRunnerOptions, TheReportCarriesEveryMatchFieldByName) {
    MatchData m;
    m.EnemyDestroy = 12;
    m.CoinColect = 34.5f;
    m.IsWin = true;
    m.TimePlay = 61.25f;
    auto j = nlohmann::json::parse(MatchRunner::ToJson(m, true));
    EXPECT_EQ(j["EnemyDestroy"], 12);
    EXPECT_EQ(j["CoinColect"], 34.5);
    EXPECT_EQ(j["IsWin"], true);
    EXPECT_EQ(j["TimePlay"], 61.25);
    EXPECT_EQ(j["Finished"], true);
    for (const char* field :
         {"IsUndamaged", "MissCoinPercent", "AllCoin", "Score", "Stage", "ModeGame", "IsEndless",
          "TotalEnemy", "BossDestroy", "NumUseSuperBooster", "NumBooster", "PowerUpColect", "AllPowerUp",
          "RegenCollect", "AllRegen", "SuperCollect", "AllSuper", "DamagedCount"})
        EXPECT_TRUE(j.contains(field)) << field;
}

} // namespace
