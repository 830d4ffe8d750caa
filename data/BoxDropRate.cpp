/*
 * Picks a box kind's weight table and checks tables when content is validated. Validate runs
 * Problem on each table and turns a non-empty message into a content error.
 */
#include "data/BoxDropRate.h"

#include "engine/Content.h"

SKYVANE_DATA_ASSET(BoxDropRate);

const std::vector<int>& BoxDropRate::Table(int type) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<int> none;
    switch (type) {
    case 0:
        return NormalDropRate;
    case 1:
        return SuperDropRate;
    case 2:
        return MegaDropRate;
    default:
        return none;
    }
}

std::string BoxDropRate::Problem(const std::vector<int>& rates) {
    if (rates.empty()) return "is empty";
    if (rates.size() != static_cast<size_t>(KINDS))
        return "has " + std::to_string(rates.size()) + " weights, " + std::to_string(KINDS) + " expected";
    long long sum = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        // Negative weights are refused on their own: 110 and -10 would still add up to 100.
        if (rates[i] < 0)
            return "weight " + std::to_string(i) + " is negative (" + std::to_string(rates[i]) + ")";
        sum += rates[i];
    }
    if (sum != TOTAL) return "adds up to " + std::to_string(sum) + ", not " + std::to_string(TOTAL);
    return "";
}

void BoxDropRate::Validate(const std::string& file, std::vector<engine::ContentError>& errors) const {
    // Same order as the kinds in Table, so an error names the right field.
    const char* names[BOX_KINDS] = {"NormalDropRate", "SuperDropRate", "MegaDropRate"};
    for (int k = 0; k < BOX_KINDS; ++k) {
        const std::string problem = Problem(Table(k));
        if (!problem.empty()) errors.push_back({file, 0, names[k], "drop-rate table " + problem});
    }
}
