#pragma once

#include <string>

#include "Description.h"
#include "DescriptionError.h"

namespace tw::sfxgen {

// Reads the sound description language (documented at the top of sounds.sfx).
class DescriptionParser {
  public:
    static Description ParseFile(const std::string& path);
    static Description ParseText(const std::string& text, const std::string& origin);
    // "A4" → 440, "C#5", "Bb3", or a plain number in Hz; throws std::invalid_argument otherwise.
    static double NoteFrequency(const std::string& token);
};

}  // namespace tw::sfxgen
