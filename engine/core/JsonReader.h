#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

// Reads the plain JSON of our data files (ASCII strings with simple escapes, numbers that fit
// their types) straight into a value, several times faster than nlohmann's parser, to the same
// value. Anything it does not take on (other escapes and characters beyond ASCII, numbers out
// of range, a byte-order mark, any fault) it leaves, unread, to nlohmann.
class JsonReader {
  public:
    enum class Result { Read, TooDeep, LeftToNlohmann };

    // Refuses text that nests arrays and objects deeper than maxDepth; out is set on Read only.
    static Result Read(std::string_view text, std::size_t maxDepth, nlohmann::json& out);
};

}  // namespace engine
