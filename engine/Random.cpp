#include "engine/Random.h"

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same on every platform,
// unlike the standard distributions whose output differs between libraries.
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                       0x2545F4914F6CDD1Dull};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::InitState(uint64_t seed) {
    for (auto& s : g_state)
        s = SplitMix(seed);
}

uint64_t Random::StateHash() {
    uint64_t h = 0;
    for (uint64_t s : g_state) {
        uint64_t x = h ^ s;
        h = SplitMix(x);
    }
    return h;
}

uint64_t Random::NextBits() {
    uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-shift; the bias is far below anything a player could notice.
    uint64_t r = (NextBits() >> 32) * span >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace engine
