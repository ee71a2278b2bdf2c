#pragma once

#include <vector>

#include "SoundSpec.h"

namespace tw::sfxgen {

// What levelling did to one sound.
struct MasterReport {
    double loudness = -200.0;  // LUFS after levelling
    double peakDb = -200.0;
    double reductionDb = 0.0;  // deepest limiter action
};

// Levels a raw mix: gain to the loudness target, then the peak limiter under the ceiling.
class SoundMaster {
  public:
    static MasterReport Level(std::vector<double>& samples, const SoundSpec& sound,
                              const HouseSpec& house);
    static double PeakDb(const std::vector<double>& samples);
};

}  // namespace tw::sfxgen
