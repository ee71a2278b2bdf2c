#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes a whole sound file held in memory (RIFF WAV through SDL, Ogg Vorbis through
// libvorbisfile) into interleaved stereo 16-bit samples at a given rate, ready to mix.
class SoundDecoder {
  public:
    // False, with why, when the bytes are no sound we read.
    static bool Decode(const std::string& bytes, int rate, std::vector<std::int16_t>& stereo,
                       std::string& why);
};

}  // namespace engine
