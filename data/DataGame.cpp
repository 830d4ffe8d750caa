/*
 * Fills a brand-new document: stages and achievements are created in index order, so a list
 * position is also the stage number or AchieveType.
 */
#include "data/DataGame.h"

DataGame::DataGame()
    : ReceiveDailyCombo(DAILY_COMBO_COUNT, false), ReceiveLevelReward(LEVEL_REWARD_COUNT, false) {
    ListStages.reserve(STAGE_COUNT);
    for (int i = 0; i < STAGE_COUNT; ++i)
        ListStages.emplace_back(i);
    ListStages[0].IsOpen = true; // only a brand-new document opens the first stage
    AchieveInfos.reserve(ACHIEVE_COUNT);
    for (int i = 0; i < ACHIEVE_COUNT; ++i)
        AchieveInfos.emplace_back(static_cast<AchieveType>(i));
}
