#pragma once

#include <string>

namespace engine {

// Reads a sound file's length from its header (RIFF WAV, Ogg Vorbis) without decoding it.
class SoundFileInfo {
  public:
    // Seconds of sound, or a negative number when the file cannot be read or understood.
    static double Duration(const std::string& file);
    static double WavDuration(const std::string& bytes);
    static double OggDuration(const std::string& bytes);
};

}  // namespace engine
