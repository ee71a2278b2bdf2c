#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A seeded, platform-independent random source with the game's range conventions:
// integer ranges exclude the upper end, float ranges include both ends.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x7A9E5EEDull) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // [minInclusive, maxExclusive); returns min when the range is empty. A reversed range
    // (min > max) draws from (max, min].
    int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends reachable.
    float Range(float min, float max);
    // [0, 1], both ends reachable.
    float Value();
    // An index into weights where option i is drawn weights[i] times out of the total
    // (as if each option were repeated weight times in a list); -1 when the total is 0.
    int WeightedIndex(const std::vector<int>& weights);

  private:
    std::uint64_t s_[2];
};

}  // namespace engine
