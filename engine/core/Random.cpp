/*
 * Produces a repeatable stream of numbers from two 64-bit state words that Seed fills by running
 * SplitMix over the seed. NextU32 advances the state, and the ranges and weighted picks are each
 * derived from its output, so the order of calls decides what each one gets.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    s_[0] = SplitMix(seed);
    s_[1] = SplitMix(seed);
}

std::uint32_t Random::NextU32() {
    // xoroshiro128+
    std::uint64_t s0 = s_[0], s1 = s_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    s_[1] = Rotl(s1, 37);
    return static_cast<std::uint32_t>(result >> 32);
}

// An empty range returns without drawing, so it does not advance the stream. Spans are taken in 64
// bits because the difference of two ints can overflow an int. Reversed, Range(5, 2) has span 3
// and gives 3, 4 or 5.
int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive > maxExclusive) {
        // (max, min]
        auto span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
        return maxExclusive + 1 + static_cast<int>(NextU32() % span);
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(NextU32() % span);
}

float Random::Value() {
    // Dividing by the largest 32-bit value, not by 2^32, is what lets the result reach 1.
    return static_cast<float>(NextU32() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::WeightedIndex(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights)
        if (w > 0) total += w;
    if (total <= 0) return -1;
    long long pick = static_cast<long long>(NextU32() % static_cast<std::uint64_t>(total));
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
        if (weights[i] <= 0) continue;
        // With weights {2, 0, 3} the total is 5. A pick of 2 is not below the first weight,
        // becomes 0, passes over the zero weight and selects index 2.
        if (pick < weights[i]) return i;
        pick -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace engine
