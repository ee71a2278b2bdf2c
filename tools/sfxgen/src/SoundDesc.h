#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LayerDesc.h"

namespace tw::sfxgen {

// One sound of the description: its layers plus how the mix is levelled.
struct SoundDesc {
    std::string name;
    int line = 0;
    double length = -1.0;  // < 0: until the last event has died away
    bool loop = false;
    double levelDb = 0.0;    // loudness relative to the house target
    double peakDb = -3.0;    // peak ceiling
    double limitDb = 6.0;    // most gain reduction the limiter may apply
    double transpose = 0.0;  // semitones, applied to every oscillator
    double stretch = 1.0;    // time factor, applied to every time
    std::uint64_t seed = 0;  // added to every layer's seed
    std::vector<LayerDesc> layers;
};

}  // namespace tw::sfxgen
