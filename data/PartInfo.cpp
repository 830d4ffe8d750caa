/*
 * Applies the current card buff on each call: 20 with a buff of 50 gives 30.
 */
#include "data/PartInfo.h"

#include "data/DataManager.h"

float PartInfo::GetDeadDropRate() const {
    const float rate = static_cast<float>(DeadDropRate);
    return rate + DataManager::Instance().GetTotalBuffCard(CardType::LUCKY) * rate / 100.0f;
}
