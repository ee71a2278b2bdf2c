/*
 * Parses JSON text under a nesting limit, trying the fast reader first and falling back to
 * nlohmann's parser, where a builder counts levels as containers open and close. A separate scan
 * measures nesting without building a value. Both parse paths use the same limit and fill a local
 * value first, so a refusal leaves the caller's value as it was.
 */
#include "engine/core/JsonNesting.h"

#include "engine/core/JsonReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// nlohmann's own document builder, stopping at the first level too deep.
class SaneBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  public:
    using Builder = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    // With true, syntax errors throw, so a false result from sax_parse means the text was too
    // deep.
    explicit SaneBuilder(nlohmann::json& out) : Builder(out, true) {}

    bool start_object(std::size_t n) { return Deeper() && Builder::start_object(n); }
    bool start_array(std::size_t n) { return Deeper() && Builder::start_array(n); }
    bool end_object() {
        --depth_;
        return Builder::end_object();
    }
    bool end_array() {
        --depth_;
        return Builder::end_array();
    }

  private:
    // Counts the level being opened. The 65th container open at once makes this false, and
    // nlohmann's parser stops when a handler returns false.
    bool Deeper() { return ++depth_ <= JsonNesting::kSaneDepth; }
    std::size_t depth_ = 0;
};

}  // namespace

bool JsonNesting::ParseSane(std::string_view text, nlohmann::json& out) {
    switch (JsonReader::Read(text, kSaneDepth, out)) {
        case JsonReader::Result::Read:
            return true;
        case JsonReader::Result::TooDeep:
            return false;
        case JsonReader::Result::LeftToNlohmann:
            break;
    }
    nlohmann::json parsed;
    SaneBuilder builder(parsed);
    if (!nlohmann::json::sax_parse(text, &builder)) return false;
    out = std::move(parsed);
    return true;
}

std::size_t JsonNesting::Depth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For [[1],{}] depth runs 1, 2, 1, 2, 1, 0, so deepest ends at 2.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
