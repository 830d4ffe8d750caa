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

TEST(AutopilotChoice, KeepsOutOfAnEnemyLaserEvenUnderItsTarget) {
    // A beam straight down the middle, from a boss's heart that is also what the fighter lines
    // up with: from in the beam it gets out, from beside it it stays out.
    std::vector<Autopilot::Threat> beam;
    Autopilot::BeamThreats({0, 3}, {0, -8}, 0.25f, {0, 0}, beam);
    ASSERT_FALSE(beam.empty());
    const float clear = 0.25f + 0.28f; // the beam's half width and the fighter's collider
    float aim = 0;
    for (glm::vec2 fighter : {glm::vec2{0, -4}, glm::vec2{0.3f, -4}, glm::vec2{1.2f, -4}}) {
        auto plan = Autopilot::Choose(fighter, MIN, MAX, beam, {}, &aim, DT);
        EXPECT_GT(std::fabs(plan.Target.x), clear) << "from x " << fighter.x;
    }
    // The row of threats covers the whole beam, with no hole a fighter fits through.
    for (float y = -8.0f; y <= 3.0f; y += 0.05f) {
        float nearest = 1e9f;
        for (const auto& t : beam)
            nearest = std::min(nearest, std::fabs(t.Position.y - y));
        EXPECT_LE(nearest, Autopilot::BEAM_STEP / 2 + 1e-4f) << "at y " << y;
    }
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

// A bot run flies every ship, wing ship and core at the level and rank it is told to, not only
// the chosen ones (a ship item picked up mid-match flies that ship's own level), and leaves the
// save's own levels and ranks as they were; an option left unset changes nothing.
TEST(MatchRunnerOptions, EveryPartTakesTheAskedLevelAndRankAndGetsItsOwnBack) {
    struct Case {
        int Level, Rank;
        int WantLevel, WantRank; // of every part during the run (-1: its own)
    };
    const Case cases[] = {{45, 1, 45, 1}, {12, -1, 12, -1}, {-1, 0, -1, 0}, {-1, -1, -1, -1}};
    for (const Case& c : cases) {
        Profile profile;
        int n = 0;
        for (auto* list : {&profile.ShipParts, &profile.TinyParts, &profile.PowerCoreParts})
            for (Part& part : *list) {
                part.Level = 3 + n % 5; // each its own, to see each one put back
                part.Rank = n % 3;
                ++n;
            }
        ASSERT_GT(n, 3);
        const Profile before = profile;
        const auto own = [&before](const Part& part) {
            for (const auto* list : {&before.ShipParts, &before.TinyParts, &before.PowerCoreParts})
                for (const Part& p : *list)
                    if (p.Type == part.Type && p.Id == part.Id) return p;
            return Part{};
        };
        {
            MatchRunner::Options options;
            options.PartLevel = c.Level;
            options.PartRank = c.Rank;
            MatchRunner runner(options);
            runner.OverrideFlownParts(profile);
            for (const auto* list : {&profile.ShipParts, &profile.TinyParts, &profile.PowerCoreParts})
                for (const Part& part : *list) {
                    EXPECT_EQ(part.Level, c.WantLevel >= 0 ? c.WantLevel : own(part).Level)
                        << c.Level << " " << c.Rank << ": kind " << part.Type << " id " << part.Id;
                    EXPECT_EQ(part.Rank, c.WantRank >= 0 ? c.WantRank : own(part).Rank)
                        << c.Level << " " << c.Rank << ": kind " << part.Type << " id " << part.Id;
                }
        } // the runner goes: the save gets its own back
        for (const auto* list : {&profile.ShipParts, &profile.TinyParts, &profile.PowerCoreParts})
            for (const Part& part : *list) {
                EXPECT_EQ(part.Level, own(part).Level) << c.Level << " " << c.Rank;
                EXPECT_EQ(part.Rank, own(part).Rank) << c.Level << " " << c.Rank;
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
         {"IsUndamaged",  "MissCoinPercent", "AllCoin",      "Score",        "Stage",
          "ModeGame",     "IsEndless",       "TotalEnemy",   "BossDestroy",  "NumUseSuperBooster",
          "NumBooster",   "PowerUpColect",   "AllPowerUp",   "RegenCollect", "AllRegen",
          "SuperCollect", "AllSuper",        "DamagedCount", "BoosterTime",  "SceneryChanges",
          "BossTime",     "BossShots",       "BossHits"})
        EXPECT_TRUE(j.contains(field)) << field;
}

} // namespace
