#pragma once
// The achievement rules: three steps per AchieveType with their targets and gem rewards, how an
// achievement advances, and its claim. AchieveInfo itself only holds the stored fields.
#include <array>

#include "data/AchieveInfo.h"

class MatchData;
class Profile;

class AchieveRules {
public:
    static constexpr int MAX_LEVEL = 2;
    // Targets by AchieveType for step 0, 1, 2 (`_values1`, `_values2`, `_values3`).
    static constexpr std::array<int, 8> VALUES1 = {10000, 20, 50, 5, 50, 25, 10, 200};
    static constexpr std::array<int, 8> VALUES2 = {20000, 50, 100, 10, 100, 50, 20, 500};
    static constexpr std::array<int, 8> VALUES3 = {50000, 100, 200, 15, 150, 100, 50, 1000};
    // Gems by step (`_rewards`).
    static constexpr std::array<int, 3> REWARDS = {10, 20, 50};

    // Target of the current step. A step or type outside the tables (a damaged save) reads the
    // nearest step, and an unknown type can never be reached.
    static int NextValue(const AchieveInfo& achieve);
    static int Reward(const AchieveInfo& achieve);

    // CurrentValue grows without a cap; reaching the target from status 0 makes it claimable.
    static void AddValue(AchieveInfo& achieve, int value);
    static void UpdateValue(AchieveInfo& achieve, int value);
    // Advances from a finished match (kills, bosses, one more match played), then checks.
    static void UpdateValue(AchieveInfo& achieve, const MatchData& matchData);
    // Status 0 with the target reached becomes 1 (the panel runs this whenever it shows a row).
    static void RefreshStatus(AchieveInfo& achieve);

    // A claimable step pays its gems. The last step ends the ladder (status 2); an earlier one
    // moves to the next step at status 0, keeping CurrentValue. Returns the gems paid.
    static int Claim(AchieveInfo& achieve, Profile& profile);
};
