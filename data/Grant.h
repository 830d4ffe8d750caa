#pragma once
// Adding a reward to a counter of the save document: the sum saturates at the int range
// instead of wrapping, and a negative amount never takes a counter below 0.
#include <algorithm>
#include <cstdint>
#include <limits>

inline void AddSaturated(int& counter, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(counter) + amount;
    counter = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}
