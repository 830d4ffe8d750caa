#pragma once
// The game's one random source. Integer ranges exclude the upper bound, float ranges
// include both ends. A headless run seeds it, so the same seed plays the same match.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // [min, max) for integers; returns min when max <= min.
    static int Range(int min, int max);
    // [min, max] for floats.
    static float Range(float min, float max);
    // [0, 1]
    static float Value();
    static uint64_t NextBits();
    // A digest of the generator's state (replays compare it), without drawing a number.
    static uint64_t StateHash();
};

} // namespace engine
