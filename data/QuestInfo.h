#pragma once
// One of today's daily quests as stored in the save document. The quest rules (targets, rewards,
// advancing) belong to the daily rules and are added alongside these fields; only the fields below
// are stored.

enum class QuestType {
    WATCH_ADS = 0,
    KILL_ENEMY = 1,
    KILL_ENEMY_ENDLESS = 2,
    UPGRADE_SHIP = 3,
    UPGRADE_TINY = 4,
    UPGRADE_POWER_CORE = 5,
    WIN_GAME = 6,
    USER_SUPER_BOOSTER = 7,
    PLAY_ENDLESS_MODE = 8,
    PLAY_NORMAL = 9,
    DESTROY_BOSS = 10,
    USE_BOOSTER = 11,
    Size = 12
};

class QuestInfo {
public:
    ::QuestType QuestType = ::QuestType::WATCH_ADS;
    int Value = 0; // target
    int CurrentValue = 0;
    int Reward = 0;
    int Value1 = 0;
    int Value2 = 0;
    int Status = 0; // 0 running, 1 done and claimable, 2 claimed
};
