#pragma once

#include <vector>

namespace tw::sfxgen {

// Loudness as a listener hears it: K-weighted mean square over the loudest window, in LUFS.
class LoudnessMeter {
  public:
    static double Loudest(const std::vector<double>& samples, int sampleRate, double window,
                          bool loop);
};

}  // namespace tw::sfxgen
