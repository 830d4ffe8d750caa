/*
 * Works out a match's pay and writes it to the save. StageCleared settles the missions first,
 * adding their rewards to the match's coins, and then lets PayMatchCoins do the doubling and
 * crediting. Both change the MatchData they are given, so each match should be paid through one
 * call only.
 */
#include "rules/VictoryRules.h"

#include "data/DataGame.h"
#include "data/DataManager.h"
#include "data/Grant.h"
#include "data/MatchData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VictoryRules {

Payout PayMatchCoins(DataGame& game, MatchData& match, bool coinBooster) {
    Payout payout;
    payout.Doubled = coinBooster;
    // Doubling comes before rounding down: 12.6 coins pay 25, not 24.
    if (coinBooster) match.CoinColect *= 2.0f;
    // A float past the int range (or not a number) has no int value: clamp before converting.
    const double coins = std::isfinite(match.CoinColect) ? std::floor(match.CoinColect) : 0.0;
    payout.Coins =
        static_cast<int>(std::clamp(coins, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
    AddSaturated(game.PlayerProfile.Coin, payout.Coins);
    return payout;
}

Payout StageCleared(DataGame& game, MatchData& match, int mode, bool coinBooster) {
    mode = std::clamp(mode, 0, 2);
    const int reward = DataManager::GetMissionReward(game.CurrentStage, mode);
    StageInfo* stage =
        game.CurrentStage >= 0 && static_cast<size_t>(game.CurrentStage) < game.ListStages.size()
            ? &game.ListStages[static_cast<size_t>(game.CurrentStage)]
            : nullptr;
    // In mission order: finishing is true by the fact of this call.
    const std::array<bool, MISSIONS> achieved = {true, match.EnemyDestroy == match.TotalEnemy,
                                                 match.IsUndamaged};
    Payout payout;
    payout.MissionReward = reward;
    for (size_t i = 0; i < MISSIONS; ++i) {
        // Each mode owns three consecutive entries: mission 2 of mode 1 is entry 5.
        const size_t index = i + MISSIONS * static_cast<size_t>(mode);
        MissionStatus* status =
            stage && index < stage->MissionsStatus.size() ? &stage->MissionsStatus[index] : nullptr;
        const bool before = status && status->IsComplete;
        // A mission completed earlier still counts as done below but pays no coins or star again.
        if (achieved[i] && !before && status) {
            match.CoinColect += static_cast<float>(reward);
            status->IsComplete = true;
            payout.Fresh[i] = true;
            ++payout.Stars;
        }
        payout.Done[i] = achieved[i] || before;
        if (payout.Done[i]) ++payout.Missions;
    }
    AddSaturated(game.StarColect, payout.Stars);
    // Must follow the loop, so the booster doubles mission rewards too: 100 collected plus two
    // rewards of 50 pay 400.
    const Payout coins = PayMatchCoins(game, match, coinBooster);
    payout.Coins = coins.Coins;
    payout.Doubled = coins.Doubled;
    return payout;
}

} // namespace VictoryRules
