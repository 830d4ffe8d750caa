#pragma once
// Unlock conditions of one kind of part. Loaded with the other tables; the home screens price
// unlocks from the upgrade table instead, so no rule reads these yet.
#include <vector>

#include "data/GameEnums.h"
#include "engine/Fields.h"

struct UnlockCondition {
    int Id = 0;
    int GoldValue = 0;
    int GemValue = 0;
    int StarValue = 0;
    std::vector<int> StarUpgrade;
    int PiecePrice = 0;
    CURRENCY_UNIT CurrencyType = CURRENCY_UNIT::GOLD;

    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("GoldValue", GoldValue);
        v.Field("GemValue", GemValue);
        v.Field("StarValue", StarValue);
        v.Field("StarUpgrade", StarUpgrade);
        v.Field("PiecePrice", PiecePrice);
        v.Field("CurrencyType", CurrencyType);
    }
};

struct PriceUnlockPartData {
    std::vector<UnlockCondition> Params;

    // The entry whose Id is `id`, or null.
    const UnlockCondition* GetCondition(int id) const;

    void Visit(engine::FieldVisitor& v) { v.Field("Params", Params); }
};
