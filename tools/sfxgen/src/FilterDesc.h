#pragma once

#include "Curve.h"

namespace tw::sfxgen {

enum class FilterType { LowPass, HighPass, BandPass, LowPass1, HighPass1 };

// One filter of a layer; its cutoff may move over each event.
struct FilterDesc {
    FilterType type = FilterType::LowPass;
    Curve cutoff;
    double q = 0.7071;
};

}  // namespace tw::sfxgen
