#pragma once
// The "data" object of the game server's coupon answer.
#include "engine/Fields.h"

struct CouPonValue {
    int itemType = 0; // 0 coins, anything else gems
    int itemValue = 0;

    void Visit(engine::FieldVisitor& v) {
        v.Field("itemType", itemType);
        v.Field("itemValue", itemValue);
    }
};
