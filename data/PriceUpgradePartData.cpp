/*
 * Reads one price by position, giving nullopt when either index is out of range.
 */
#include "data/PriceUpgradePartData.h"

#include "engine/Content.h"

SKYVANE_DATA_ASSET(PriceUpgradePartData);

std::optional<int> PriceUpgradePartData::GetPrice(int row, int id) const {
    if (row < 0 || static_cast<size_t>(row) >= Params.size()) return std::nullopt;
    const auto& prices = Params[static_cast<size_t>(row)].PriceUpgrade;
    // Rows may differ in length, so id is checked against this row's own list.
    if (id < 0 || static_cast<size_t>(id) >= prices.size()) return std::nullopt;
    return prices[static_cast<size_t>(id)];
}
