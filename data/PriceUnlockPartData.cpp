/*
 * Finds a condition by linear scan, so the first of duplicate Ids wins; the pointer refers into
 * Params.
 */
#include "data/PriceUnlockPartData.h"

#include "engine/Content.h"

SKYVANE_DATA_ASSET(PriceUnlockPartData);

const UnlockCondition* PriceUnlockPartData::GetCondition(int id) const {
    for (const UnlockCondition& condition : Params)
        if (condition.Id == id) return &condition;
    return nullptr;
}
