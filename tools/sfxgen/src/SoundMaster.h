#pragma once

#include <vector>

#include "HouseDesc.h"
#include "MasterReport.h"
#include "SoundDesc.h"

namespace tw::sfxgen {

// Levels a raw mix: gain to the loudness target, then the peak limiter under the ceiling.
class SoundMaster {
  public:
    static MasterReport Level(std::vector<double>& samples, const SoundDesc& sound,
                              const HouseDesc& house);
    static double PeakDb(const std::vector<double>& samples);
};

}  // namespace tw::sfxgen
