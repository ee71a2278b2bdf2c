#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "SoundSpec.h"

namespace tw::sfxgen {

// Raised for a description that cannot be rendered; the message names file and line.
class DescriptionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Everything a description file defines, with `from`, `transpose` and `stretch` already applied.
struct Description {
    HouseSpec house;
    std::vector<SoundSpec> sounds;
};

// Reads the sound description language (documented at the top of sounds.sfx).
class DescriptionParser {
  public:
    static Description ParseFile(const std::string& path);
    static Description ParseText(const std::string& text, const std::string& origin);
    // "A4" → 440, "C#5", "Bb3", or a plain number in Hz; throws std::invalid_argument otherwise.
    static double NoteFrequency(const std::string& token);
};

}  // namespace tw::sfxgen
