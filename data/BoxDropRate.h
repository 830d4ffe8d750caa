#pragma once
// The boxes' drop-rate tables: for each box kind (normal, super, mega) a percentage weight per
// reward kind (BoxItemType 0 to 11). Each table must have twelve weights, none negative, adding
// up to 100: the draw rolls 0 to 99 against the running sum. The content check reports a table
// that breaks that; a draw from a broken table still stays inside it.
#include "engine/Fields.h"

#include <string>
#include <vector>

namespace engine {
struct ContentError;
}

struct BoxDropRate {
    static constexpr int KINDS = 12;  // reward kinds a table weighs
    static constexpr int TOTAL = 100; // what a table's weights add up to
    static constexpr int BOX_KINDS = 3;

    std::vector<int> NormalDropRate, SuperDropRate, MegaDropRate;

    // The table of box kind 0, 1 or 2; an empty table for any other kind.
    const std::vector<int>& Table(int type) const;
    // The problems of one table, as messages ("" when it is sound).
    static std::string Problem(const std::vector<int>& rates);

    void Visit(engine::FieldVisitor& v) {
        v.Field("NormalDropRate", NormalDropRate);
        v.Field("SuperDropRate", SuperDropRate);
        v.Field("MegaDropRate", MegaDropRate);
    }
    void Validate(const std::string& file, std::vector<engine::ContentError>& errors) const;
};
