#pragma once

#include <string>
#include <vector>

namespace tw::sfxgen {

// The sound file names the game's audio table asks for, read from its JSON without a JSON library.
class AudioTable {
  public:
    // Throws std::runtime_error when the file cannot be read or has no "file" column.
    static std::vector<std::string> FileNames(const std::string& path);
    static std::vector<std::string> FileNamesInText(const std::string& json);
    // "Audio/sfx_coin.wav" → "sfx_coin": the clip name the generator writes.
    static std::string ClipName(const std::string& file);
};

}  // namespace tw::sfxgen
