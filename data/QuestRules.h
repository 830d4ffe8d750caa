#pragma once
// The daily quest rules: targets and coin rewards by QuestType, how a quest advances, its text
// and its claim. QuestInfo itself only holds the stored fields.
#include <array>
#include <string>

#include "data/QuestInfo.h"

class MatchData;
class Profile;

class QuestRules {
public:
    // By QuestType: the target (`_values`) and the coin reward (`_rewards`).
    static constexpr std::array<int, 12> VALUES = {1, 250, 200, 3, 3, 2, 5, 2, 3, 10, 1, 3};
    static constexpr std::array<int, 12> REWARDS = {5000, 10000, 5000, 7000,  7000, 7000,
                                                    5000, 6000,  5000, 10000, 6000, 5000};

    // A fresh quest of that type for the stage window value1..value2 (0-based); the reward is
    // doubled from VIP rank 5 up.
    static void Init(QuestInfo& quest, QuestType questType, int value1, int value2, int vipRank);

    static bool IsDone(const QuestInfo& quest) { return quest.CurrentValue >= quest.Value; }
    // Advanced by matches (the rest by the home screens).
    static bool IsIngame(const QuestInfo& quest);

    // CurrentValue moves to the sum (or to `value`), never past the target; reaching the target
    // from status 0 makes the quest claimable.
    static void AddValue(QuestInfo& quest, int value);
    static void UpdateValue(QuestInfo& quest, int value);
    // Advances from a finished match.
    static void UpdateValue(QuestInfo& quest, const MatchData& matchData);

    // "KILL 250 ENEMIES", "WIN 5 GAME FROM LEVEL 46 TO 50" (stage numbers from 1).
    static std::string GetDes(const QuestInfo& quest);

    // A claimable quest pays its coins and becomes claimed; returns the coins paid (0 when the
    // quest was not claimable).
    static int Claim(QuestInfo& quest, Profile& profile);
};
