#pragma once

namespace tw::sfxgen {

// What levelling did to one sound.
struct MasterReport {
    double loudness = -200.0;  // LUFS after levelling
    double peakDb = -200.0;
    double reductionDb = 0.0;  // deepest limiter action
};

}  // namespace tw::sfxgen
