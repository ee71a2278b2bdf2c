#pragma once

namespace tw::sfxgen {

// Settings that hold for every sound of a description file.
struct HouseDesc {
    double targetLufs = -16.0;
    // Loudness is judged over this span: about how long the ear sums a short sound.
    double window = 0.1;
    double peakDb = -3.0;
    int sampleRate = 44100;
};

}  // namespace tw::sfxgen
