#pragma once
// The player's whole progress: the one document kept in the preference store. Every screen changes
// the live instance held by Preference; field order here is the element order of the stored XML.
#include "data/AchieveInfo.h"
#include "data/OfferInfo.h"
#include "data/Profile.h"
#include "data/QuestInfo.h"
#include "data/StageInfo.h"
#include "data/TutorialInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DataGame {
public:
    static constexpr int STAGE_COUNT = 50;
    static constexpr int DAILY_COMBO_COUNT = 3;
    static constexpr int LEVEL_REWARD_COUNT = 5;
    static constexpr int ACHIEVE_COUNT = static_cast<int>(AchieveType::Size);

    DataGame();

    bool IsRateUs = false;
    bool NoAds = false;
    bool IsMusic = true;
    bool IsSound = true;
    bool IsVibrate = true;
    bool IsLoginGG = false;
    int ModeControl = 1;
    int64_t LastOnlineTime = 0;      // plain local ticks
    int64_t DailyRewardLastTime = 0; // plain local ticks, 0 = never
    bool IsPremium = false;
    int64_t TimeBuyPremium = 0; // packed date form
    bool IsDailyBonus = false;
    bool IsClaimedGiftDaily = false;
    int DailyGiftId = 0;
    int DailyGiftValue = 0;
    std::string ProductSale;
    int SaleValue = 0;
    bool PurchaseSale = false;
    bool StarterPackPurchased = false;
    Profile PlayerProfile;
    std::vector<bool> ReceiveDailyCombo;
    std::vector<bool> ReceiveLevelReward;
    bool IsFirstTimeOpen = true;
    std::optional<std::vector<OfferInfo>> OfferInfos; // empty until the first offers are drawn
    ::TutorialInfo TutorialInfo;
    int MaxStage = STAGE_COUNT;
    std::vector<StageInfo> ListStages;
    int CurrentStage = 0;
    std::vector<QuestInfo> QuestInfos;
    std::vector<AchieveInfo> AchieveInfos;
    int StarColect = 0;
    int MissionLevel = 0;
    int BestKillEnemy = 0;
    int EnermyKillInLevel = 0;

    // An element of the stored document that this build does not know (a newer build wrote it),
    // kept as it was read so the next save writes it back where it stood: in the record or list at
    // `Path`, after the known element `After` (a list: after that many items; empty: first).
    struct KeptElement {
        std::string Path;
        std::string After;
        std::string Xml;
    };

private:
    friend class SaveXml;
    std::vector<KeptElement> _keptElements;
};
