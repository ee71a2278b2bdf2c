/*
 * Scans markup text for four border numbers: Find jumps from one occurrence of the attribute's
 * name to the next and ReadAt tries each, until one yields all four.
 */
#include "engine/render/SvgSlice.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
// No sign is accepted, so a value such as "-4 8 4 8" makes ReadAt fail.
bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// Reads the attribute's value from at (just past its name); false when it does not read.
bool ReadAt(std::string_view s, std::size_t at, float border[4]) {
    auto skip = [&](auto&& keep) {
        while (at < s.size() && keep(s[at])) ++at;
    };
    skip(Blank);
    if (at >= s.size() || s[at] != '=') return false;
    ++at;
    skip(Blank);
    if (at >= s.size() || s[at] != '"') return false;
    ++at;
    skip(Blank);
    float read[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            const std::size_t from = at;
            skip([](char c) { return Blank(c) || c == ','; });
            // A separator must follow each number: "4px 8 4 8" stops at the p and is refused.
            if (at == from) return false;
        }
        const std::size_t from = at;
        skip(NumberChar);
        if (at == from) return false;
        // As strtof reads it: "1.5.2" is 1.5.
        read[i] = std::strtof(std::string(s.substr(from, at - from)).c_str(), nullptr);
    }
    // Copied only after the fourth number, so a try that fails halfway leaves no mixed borders.
    for (int i = 0; i < 4; ++i) border[i] = read[i];
    return true;
}

}  // namespace

bool SvgSlice::Find(std::string_view root, float border[4]) {
    constexpr std::string_view kName = "data-slice";
    for (std::size_t at = root.find(kName); at != std::string_view::npos;
         at = root.find(kName, at + 1))
        if (ReadAt(root, at + kName.size(), border)) return true;
    return false;
}

}  // namespace engine
