/*
 * Raises the authored drop rates by the LUCKY card total, read afresh on each call: rate 20 with
 * 10 percent gives 22.
 */
#include "data/CharacterInfo.h"

#include "data/DataManager.h"

namespace {
float WithLuck(float rate) {
    return rate + DataManager::Instance().GetTotalBuffCard(CardType::LUCKY) * rate / 100.0f;
}
} // namespace

float CharacterInfo::GetDeadDropRate() const {
    return WithLuck(DeadDropRate);
}

float CharacterInfo::GetDamagedDropRate() const {
    return WithLuck(DamagedDropRate);
}
