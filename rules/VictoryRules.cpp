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
    const std::array<bool, MISSIONS> achieved = {true, match.EnemyDestroy == match.TotalEnemy,
                                                 match.IsUndamaged};
    std::array<bool, MISSIONS> done{}, fresh{};
    int stars = 0, missions = 0;
    for (size_t i = 0; i < MISSIONS; ++i) {
        const size_t index = i + MISSIONS * static_cast<size_t>(mode);
        MissionStatus* status =
            stage && index < stage->MissionsStatus.size() ? &stage->MissionsStatus[index] : nullptr;
        const bool before = status && status->IsComplete;
        if (achieved[i] && !before && status) {
            match.CoinColect += static_cast<float>(reward);
            status->IsComplete = true;
            fresh[i] = true;
            ++stars;
        }
        done[i] = achieved[i] || before;
        if (done[i]) ++missions;
    }
    AddSaturated(game.StarColect, stars);
    Payout payout = PayMatchCoins(game, match, coinBooster);
    payout.MissionReward = reward;
    payout.Stars = stars;
    payout.Missions = missions;
    payout.Done = done;
    payout.Fresh = fresh;
    return payout;
}

} // namespace VictoryRules
