#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

// How deep arrays and objects nest in a JSON text, found without parsing it. Outside files
// are checked with it before they are parsed: the parser copes with any depth, but everything
// that later walks the value recursively (writing it back, copying, reading it into objects)
// would overflow the stack.
class JsonNesting {
  public:
    // Deeper than any file of ours needs; shallow enough for every recursive walk.
    static constexpr std::size_t kSaneDepth = 64;

    // The deepest nesting of [ and { outside strings (0 for a bare value). Text that is not
    // JSON gives some number; the parser reports it afterwards.
    static std::size_t Depth(std::string_view text);
    static bool Sane(std::string_view text) { return Depth(text) <= kSaneDepth; }

    // Parses text into out in one pass, refusing it (false, out untouched) as soon as it nests
    // deeper than kSaneDepth; malformed text throws nlohmann's parse error as parse() does.
    static bool ParseSane(std::string_view text, nlohmann::json& out);
};

}  // namespace engine
