#pragma once
// Upgrade prices of one kind of part (main ships, wing ships or power cores): row r is the
// coin price of going from level r to r + 1, one entry per part id.
#include <optional>
#include <vector>

#include "engine/Fields.h"

struct PriceUpgradePartData {
    struct Param {
        int Level = 0; // informative; rows are looked up by index
        std::vector<int> PriceUpgrade;

        void Visit(engine::FieldVisitor& v) {
            v.Field("Level", Level);
            v.Field("PriceUpgrade", PriceUpgrade);
        }
    };

    std::vector<Param> Params;

    // Price in row `row` for part `id`; empty when the table has no such entry.
    std::optional<int> GetPrice(int row, int id) const;

    void Visit(engine::FieldVisitor& v) { v.Field("Params", Params); }
};
