#pragma once

#include <cstdint>

namespace tw::sfxgen {

// Small deterministic generator (xorshift64*) so the same description always renders the same
// bytes.
class Random {
  public:
    explicit Random(std::uint64_t seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state == 0) state = 0x2545F4914F6CDD1Dull;
        for (int i = 0; i < 4; ++i) Next();
    }

    std::uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

  private:
    std::uint64_t state;
};

}  // namespace tw::sfxgen
