#pragma once
// One permanent achievement as stored in the save document. Thresholds and rewards belong to the
// achievement rules and are added alongside these fields; only the fields below are stored.

enum class AchieveType {
    KILL_ENEMY = 0,
    DESTROY_BOSS = 1,
    COLLECT_STARS = 2,
    UNLOCK_CARD = 3,
    UPGRADE_MAIN = 4,
    UPGRADE_TINY = 5,
    UPGRADE_POWER_CORE = 6,
    PLAY = 7,
    Size = 8
};

class AchieveInfo {
public:
    AchieveInfo() = default;
    explicit AchieveInfo(::AchieveType type) : AchieveType(type) {}

    int Level = 0; // 0..2
    ::AchieveType AchieveType = ::AchieveType::KILL_ENEMY;
    int CurrentValue = 0;
    int Status = 0; // 0 running, 1 claimable, 2 claimed
};
