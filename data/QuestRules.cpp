/*
 * Carries a quest from creation to payout. Init sets target and reward, then match results or
 * single amounts raise CurrentValue through AddValue and UpdateValue, and reaching the target
 * moves Status from 0 to 1. Claim pays the coins and sets it to 2. All progress lives in the
 * QuestInfo passed in.
 */
#include "data/QuestRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/MatchData.h"
#include "data/Profile.h"
#include "data/TextData.h"

namespace {
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Both ends count. The bounds are 0-based: GetDes shows a window of 0 to 4 as stages 1 to 5.
bool InWindow(const QuestInfo& quest, int stage) {
    return stage >= quest.Value1 && stage <= quest.Value2;
}
} // namespace

void QuestRules::Init(QuestInfo& quest, QuestType questType, int value1, int value2, int vipRank) {
    const int type = static_cast<int>(questType);
    // An unknown type gets target 1 and reward 0 instead of an out-of-range read. The check uses
    // the size of VALUES alone, so REWARDS must be at least as long.
    const bool known = type >= 0 && type < static_cast<int>(VALUES.size());
    quest.QuestType = questType;
    quest.Value = known ? VALUES[type] : 1;
    quest.Reward = known ? REWARDS[type] : 0;
    // Doubled from rank 5 up and stored, so a later rank change does not alter this quest's
    // reward.
    if (vipRank > 4) quest.Reward *= 2;
    quest.CurrentValue = 0;
    quest.Status = 0;
    quest.Value1 = value1;
    quest.Value2 = value2;
}

bool QuestRules::IsIngame(const QuestInfo& quest) {
    switch (quest.QuestType) {
    case QuestType::KILL_ENEMY:
    case QuestType::WIN_GAME:
    case QuestType::USER_SUPER_BOOSTER:
    case QuestType::PLAY_NORMAL:
    case QuestType::DESTROY_BOSS:
    case QuestType::USE_BOOSTER:
        return true;
    default:
        return false;
    }
}

void QuestRules::UpdateValue(QuestInfo& quest, int value) {
    // Progress is capped at the target: 12 against a target of 10 is stored as 10. Testing Status
    // for 0 keeps a claimed quest from becoming claimable again.
    quest.CurrentValue = std::min(quest.Value, value);
    if (value >= quest.Value && quest.Status == 0) quest.Status = 1;
}

void QuestRules::AddValue(QuestInfo& quest, int value) {
    // Added in 64 bits, since the int sum could overflow before the cap applies.
    UpdateValue(quest, ClampToInt(static_cast<int64_t>(quest.CurrentValue) + value));
}

void QuestRules::UpdateValue(QuestInfo& quest, const MatchData& m) {
    int amount = 0;
    switch (quest.QuestType) {
    case QuestType::KILL_ENEMY:
        amount = m.EnemyDestroy;
        break;
    case QuestType::KILL_ENEMY_ENDLESS:
        if (m.IsEndless) amount = m.EnemyDestroy;
        break;
    case QuestType::WIN_GAME:
        if (m.IsWin && InWindow(quest, m.Stage)) amount = 1;
        break;
    case QuestType::USER_SUPER_BOOSTER:
        amount = m.NumUseSuperBooster;
        break;
    case QuestType::PLAY_ENDLESS_MODE:
        if (m.IsEndless) amount = 1;
        break;
    case QuestType::PLAY_NORMAL:
        if (!m.IsEndless) amount = 1;
        break;
    case QuestType::DESTROY_BOSS:
        if (InWindow(quest, m.Stage)) amount = m.BossDestroy;
        break;
    case QuestType::USE_BOOSTER:
        // This is 1 at most, so the quest counts matches played with boosters, not boosters.
        amount = m.NumBooster;
        break;
    default:
        return; // advanced by the home screens, not by matches
    }
    AddValue(quest, amount);
}

std::string QuestRules::GetDes(const QuestInfo& quest) {
    const std::string_view text = TextData::At(TextData::QUEST_DES, static_cast<int>(quest.QuestType));
    if (quest.QuestType == QuestType::WIN_GAME || quest.QuestType == QuestType::DESTROY_BOSS)
        // Stage numbers from 1; in 64 bits, since a damaged save may hold any window.
        return TextData::Format(text, quest.Value, static_cast<int64_t>(quest.Value1) + 1,
                                static_cast<int64_t>(quest.Value2) + 1);
    return TextData::Format(text, quest.Value);
}

int QuestRules::Claim(QuestInfo& quest, Profile& profile) {
    // Status leaves 1 before the coins are added, so a second call pays nothing and returns 0.
    if (quest.Status != 1) return 0;
    quest.Status = 2;
    profile.Coin = ClampToInt(static_cast<int64_t>(profile.Coin) + quest.Reward);
    // The full reward is returned even if the coin total was clamped at the int limit.
    return quest.Reward;
}
