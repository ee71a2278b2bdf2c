#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::sfxgen {

// Writes 16-bit mono PCM WAV files.
class WavWriter {
  public:
    // Samples are in [-1, 1]; returns how many had to be clipped to fit 16 bits.
    static std::size_t ToPcm(const std::vector<double>& samples, std::vector<std::int16_t>& pcm);
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, const std::vector<std::int16_t>& pcm,
                      int sampleRate);
};

}  // namespace tw::sfxgen
