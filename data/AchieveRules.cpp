/*
 * Moves an achievement through running, claimable and claimed. New values come in through AddValue
 * or UpdateValue, which store them and then let RefreshStatus compare them with the step's target;
 * Claim pays the gems and opens the next step. Stored levels and types are checked before they
 * index a table.
 */
#include "data/AchieveRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/MatchData.h"
#include "data/Profile.h"

namespace {
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsKnownType(const AchieveInfo& achieve) {
    const int type = static_cast<int>(achieve.AchieveType);
    return type >= 0 && type < static_cast<int>(AchieveRules::VALUES1.size());
}

int StepOf(const AchieveInfo& achieve) {
    return std::clamp(achieve.Level, 0, AchieveRules::MAX_LEVEL);
}
} // namespace

int AchieveRules::NextValue(const AchieveInfo& achieve) {
    if (!IsKnownType(achieve)) return std::numeric_limits<int>::max();
    const int type = static_cast<int>(achieve.AchieveType);
    switch (StepOf(achieve)) {
    case 0:
        return VALUES1[type];
    case 1:
        return VALUES2[type];
    default:
        return VALUES3[type];
    }
}

int AchieveRules::Reward(const AchieveInfo& achieve) {
    return REWARDS[StepOf(achieve)];
}

void AchieveRules::RefreshStatus(AchieveInfo& achieve) {
    // The type check is not redundant: an unknown type has INT_MAX as its target, and a clamped
    // CurrentValue can equal that.
    if (achieve.Status == 0 && IsKnownType(achieve) && achieve.CurrentValue >= NextValue(achieve))
        achieve.Status = 1;
}

void AchieveRules::AddValue(AchieveInfo& achieve, int value) {
    // Added in 64 bits, so a full counter stays at the int limit instead of wrapping to a negative
    // value.
    achieve.CurrentValue = ClampToInt(static_cast<int64_t>(achieve.CurrentValue) + value);
    RefreshStatus(achieve);
}

void AchieveRules::UpdateValue(AchieveInfo& achieve, int value) {
    achieve.CurrentValue = value;
    RefreshStatus(achieve);
}

void AchieveRules::UpdateValue(AchieveInfo& achieve, const MatchData& m) {
    int amount = 0;
    switch (achieve.AchieveType) {
    case AchieveType::KILL_ENEMY:
        amount = m.EnemyDestroy;
        break;
    case AchieveType::DESTROY_BOSS:
        amount = m.BossDestroy;
        break;
    case AchieveType::PLAY:
        amount = 1;
        break;
    default:
        break; // still checked: a value reached earlier becomes claimable after the match
    }
    AddValue(achieve, amount);
}

int AchieveRules::Claim(AchieveInfo& achieve, Profile& profile) {
    if (achieve.Status != 1) return 0;
    // Read before Level moves on, since the reward belongs to the step being claimed.
    const int gems = Reward(achieve);
    profile.Gem = ClampToInt(static_cast<int64_t>(profile.Gem) + gems);
    if (achieve.Level >= MAX_LEVEL) {
        achieve.Status = 2;
    } else {
        // The new step is not checked here. With 10500 kills, claiming step 0 leaves 10500 against
        // 20000; a value already past the next target waits for the next RefreshStatus.
        achieve.Status = 0;
        achieve.Level = std::max(achieve.Level, -1) + 1;
    }
    return gems;
}
