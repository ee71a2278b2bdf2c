#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Compact JSON text appended to a caller's string, for records and log lines written while the
// game plays: the caller keeps the string between uses, so once it has been as long nothing is
// allocated. The text is what nlohmann::json's compact dump writes for the same values (texts
// as UTF-8, invalid bytes as U+FFFD).
class JsonText {
  public:
    // A quoted, escaped text.
    static void String(std::string& out, std::string_view text);
    static void Int(std::string& out, std::int64_t value);
    // Shortest form that reads back as the same number, always with a fraction or exponent;
    // null when not finite.
    static void Double(std::string& out, double value);
    // "text": with the quoted key.
    static void Key(std::string& out, std::string_view key) {
        String(out, key);
        out += ':';
    }
    // Any value, as its compact dump (binary values are written as the library writes them).
    static void Value(std::string& out, const nlohmann::json& value);
    // Whether text is well-formed UTF-8.
    static bool ValidUtf8(std::string_view text);
};

}  // namespace engine
