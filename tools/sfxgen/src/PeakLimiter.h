#pragma once

#include <vector>

namespace tw::sfxgen {

// Look-ahead peak limiter: gain never exceeds what keeps |x| under the ceiling, and moves smoothly.
class PeakLimiter {
  public:
    // Returns the deepest gain reduction applied, in dB (0 when nothing was touched).
    static double Apply(std::vector<double>& samples, double ceiling, int sampleRate);
};

}  // namespace tw::sfxgen
