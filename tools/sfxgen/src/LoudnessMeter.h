#pragma once

#include <vector>

namespace tw::sfxgen {

// Loudness as a listener hears it: K-weighted, loudest 400 ms window, in LUFS.
class LoudnessMeter {
  public:
    static double MaxMomentary(const std::vector<double>& samples, int sampleRate, bool loop);
};

}  // namespace tw::sfxgen
