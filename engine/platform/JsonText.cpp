/*
 * Writes JSON straight onto the end of a caller's string. Value walks a parsed tree, calling
 * itself for nested objects and arrays and passing texts and most numbers to the other writers.
 * String escapes text itself only after ValidUtf8 accepts it; broken text, and kinds without a
 * case of their own in Value, go to the library's dump.
 */
#include "engine/platform/JsonText.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

// Steps from one lead byte to the next. The lead byte sets how many bytes follow and narrows the
// range of the second, which is enough to refuse overlong forms, surrogates and code points above
// U+10FFFF. Empty text is valid.
bool JsonText::ValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the first
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to the
        // refusal.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            // F4 90 80 80 would be U+110000, one past the last code point.
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A sequence needs more + 1 bytes: E2 82 at the end has 2 left with more = 2, and is
        // refused before p[2] is read.
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int k = 2; k <= more; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

void JsonText::String(std::string& out, std::string_view text) {
    if (!ValidUtf8(text)) {
        // Rare (a broken name); the library's own replacement keeps the text as it writes it.
        out += nlohmann::json(std::string(text))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // Unsigned, or bytes from 0x80 up would be negative where char is signed and pass the test
        // for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                    out.append(escaped, sizeof escaped);
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void JsonText::Int(std::string& out, std::int64_t value) {
    // The longest int64 takes 20 characters with its sign, so to_chars cannot run out of room.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

void JsonText::Double(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The library writes plain digits for magnitudes up to 1e15 and down to 1e-4, an exponent
    // otherwise, and always marks a whole number as a double.
    const double magnitude = std::fabs(value);
    // Zero is named because it lies below 1e-4 yet is written as 0.0.
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string_view digits(buffer, static_cast<std::size_t>(r.ptr - buffer));
    if (plain) {
        out += digits;
        // 3 comes out of to_chars as "3" and is written "3.0", so it reads back as a double.
        if (digits.find('.') == std::string_view::npos) out += ".0";
        return;
    }
    // "1.5e+20" as the library writes it: no zero padding of the exponent.
    const auto e = digits.find('e');
    out += digits.substr(0, e);
    out += 'e';
    std::string_view exponent = digits.substr(e + 1);
    const char sign = exponent.front();
    exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    out += sign;
    // Leading zeros went above, so a single digit is padded back to two: 0.00001 arrives as
    // "1e-05", its exponent is cut to "5" and it leaves as "1e-05".
    if (exponent.size() < 2) out += '0';
    out += exponent;
}

void JsonText::Value(std::string& out, const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
        case Type::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ',';
                first = false;
                Key(out, it.key());
                Value(out, it.value());
            }
            out += '}';
            return;
        }
        case Type::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) out += ',';
                first = false;
                Value(out, item);
            }
            out += ']';
            return;
        }
        case Type::string:
            String(out, value.get_ref<const std::string&>());
            return;
        case Type::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Type::number_integer:
            Int(out, value.get<std::int64_t>());
            return;
        // Kept apart from Int, whose int64 cannot hold values above 9223372036854775807.
        case Type::number_unsigned: {
            char buffer[24];
            const auto r =
                std::to_chars(buffer, buffer + sizeof buffer, value.get<std::uint64_t>());
            out.append(buffer, r.ptr);
            return;
        }
        case Type::number_float:
            Double(out, value.get<double>());
            return;
        case Type::null:
            out += "null";
            return;
        default:
            out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
    }
}

}  // namespace engine
