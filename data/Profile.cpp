/*
 * Builds the fixed lists of a new profile and finds parts in them by Id. The constructor gives
 * each entry an id equal to its position, but the accessors share one search that compares stored
 * ids, so lookups do not depend on that order.
 */
#include "data/Profile.h"

namespace {
std::vector<Part> NewParts(int type, int count) {
    std::vector<Part> parts;
    parts.reserve(count);
    for (int i = 0; i < count; ++i)
        parts.emplace_back(type, i, i < 2); // the first two come free
    return parts;
}

// Serves const and mutable lists alike, the return type following the list. The decltype operand
// is never evaluated, so an empty list is fine. The pointer refers into the vector and dangles if
// the list reallocates.
template <class List> auto FindPart(List& parts, int id) -> decltype(&parts[0]) {
    for (auto& part : parts)
        if (part.Id == id) return &part;
    return nullptr;
}
} // namespace

Profile::Profile()
    : ShipParts(NewParts(0, SHIP_COUNT)), TinyParts(NewParts(1, TINY_COUNT)),
      PowerCoreParts(NewParts(2, POWER_CORE_COUNT)), NumBoosters(BOOSTER_COUNT, 0),
      VipRewardReceiver(VIP_REWARD_COUNT, false) {
    for (int i = 0; i < DRONE_COUNT; ++i)
        ListDroneInfos.emplace_back(i, i == 0);
    for (int i = 0; i < CARD_COUNT; ++i)
        CardsInfo.emplace_back(i);
}

Part* Profile::GetShipInfo(int id) {
    return FindPart(ShipParts, id);
}
Part* Profile::GetTinyInfo(int id) {
    return FindPart(TinyParts, id);
}
Part* Profile::GetPowerCoreInfo(int id) {
    return FindPart(PowerCoreParts, id);
}
const Part* Profile::GetShipInfo(int id) const {
    return FindPart(ShipParts, id);
}
const Part* Profile::GetTinyInfo(int id) const {
    return FindPart(TinyParts, id);
}
const Part* Profile::GetPowerCoreInfo(int id) const {
    return FindPart(PowerCoreParts, id);
}
