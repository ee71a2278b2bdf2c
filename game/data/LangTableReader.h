#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataError.h"
#include "game/data/LangItem.h"

namespace tw {

// Reads the text of the "lang" table in one pass, keys in file order, without building the
// document first (an ordered document of its 385 keys cost more than the rest of the start).
// A key written twice keeps its first place and its last value, as an ordered document does.
class LangTableReader {
  public:
    // The items of text; faults go to errors under file (nothing is read from text that is not
    // JSON or not an object).
    static std::vector<LangItem> Read(std::string_view text, const std::string& file,
                                      engine::DataErrors& errors);
};

}  // namespace tw
