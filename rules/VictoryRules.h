#pragma once
// What a match pays into the save document: the coins collected, doubled by the coin booster,
// and on a campaign victory a reward for each of the stage's three missions (finish, destroy
// every enemy, take no damage) completed for the first time in that mode, each such mission
// also a star. The result screens call these and animate what they return.
#include <array>

class DataGame;
class MatchData;

namespace VictoryRules {

constexpr int MISSIONS = 3;

struct Payout {
    int Coins = 0;                      // added to the profile (after doubling)
    bool Doubled = false;               // the coin booster was taken into the match
    int MissionReward = 0;              // the reward one mission pays in this stage and mode
    int Stars = 0;                      // stars won by this match (missions completed for the first time)
    int Missions = 0;                   // missions of the mode done, now or before
    std::array<bool, MISSIONS> Done{};  // by mission: done now or before
    std::array<bool, MISSIONS> Fresh{}; // by mission: completed by this match
};

// The campaign victory of `game.CurrentStage` in `mode` (0..2): marks fresh missions complete,
// counts their stars, adds their rewards to the match's coins, then pays the coins (see
// PayMatchCoins). A stage outside the stage list pays the collected coins and no mission.
Payout StageCleared(DataGame& game, MatchData& match, int mode, bool coinBooster);

// Pays the match's collected coins (doubled first with the coin booster, which the match's
// figure then shows) into the profile, saturating. Defeat and game over pay only this.
Payout PayMatchCoins(DataGame& game, MatchData& match, bool coinBooster);

} // namespace VictoryRules
