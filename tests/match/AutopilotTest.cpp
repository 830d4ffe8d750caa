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

TEST(MatchRunnerOptions, APartLevelFliesEveryShipWingShipAndCoreAndIsPutBack) {
    // Not only the chosen ones: a ship item picked up mid-match flies that ship's own level.
    Profile profile;
    profile.ShipParts.clear();
    profile.TinyParts.clear();
    profile.PowerCoreParts.clear();
    for (int id = 0; id < 3; ++id) {
        profile.ShipParts.emplace_back(0, id, id == 0);
        profile.TinyParts.emplace_back(1, id, id == 0);
        profile.PowerCoreParts.emplace_back(2, id, id == 0);
    }
    profile.ShipParts[0].Level = 12;
    profile.PowerCoreParts[2].Level = 5;
    std::vector<std::pair<Part*, int>> saved;
    MatchRunner::FlyPartsAt(profile, 70, saved);
    for (const auto* parts : {&profile.ShipParts, &profile.TinyParts, &profile.PowerCoreParts})
        for (const Part& part : *parts)
            EXPECT_EQ(part.Level, 70) << "kind " << part.Type << " id " << part.Id;
    ASSERT_EQ(saved.size(), 9u);
    for (auto& [part, level] : saved)
        part->Level = level;
    EXPECT_EQ(profile.ShipParts[0].Level, 12);
    EXPECT_EQ(profile.PowerCoreParts[2].Level, 5);
    EXPECT_EQ(profile.TinyParts[1].Level, 0);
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
