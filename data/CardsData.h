#pragma once
// The card table: one CardInfo per CardType, in CardType order. Each card has three levels
// (common, rare, legend) bought separately.
#include <vector>

#include "engine/Fields.h"

struct CardInfo {
    int CardId = 0;                // the CardType
    std::vector<float> CardValues; // bonus per level: percent, seconds for SUPER_TIME
    std::vector<int> RequireStars; // total stars needed per level
    std::vector<int> RequireVip;   // VIP as shown to the player (rank + 1) per level
    std::vector<int> PriceGold;    // coin price per level

    void Visit(engine::FieldVisitor& v) {
        v.Field("CardId", CardId);
        v.Field("CardValues", CardValues);
        v.Field("RequireStars", RequireStars);
        v.Field("RequireVip", RequireVip);
        v.Field("PriceGold", PriceGold);
    }
};

struct CardsData {
    std::vector<CardInfo> Params;

    // The card of that CardType (list index), or null past the table.
    const CardInfo* GetCard(int cardType) const;

    void Visit(engine::FieldVisitor& v) { v.Field("Params", Params); }
};
