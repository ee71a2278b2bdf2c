/*
 * Holds JsonText's output to the exact text that nlohmann::json's dump gives for the same strings,
 * numbers and whole values. LibraryText supplies most of the expected text at run time, so the
 * tests follow the library's own formatting instead of copied literals. UTF-8 validation is
 * checked against chosen byte sequences, and the last test checks that writing into a cleared
 * string reuses its buffer. The writers append to the string they are given, so each case starts
 * from a new or cleared one.
 */
#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

std::string LibraryText(const nlohmann::json& v) {
    // Indent -1 gives the compact one-line form and false leaves non-ASCII characters unescaped.
    // The replace handler writes U+FFFD for invalid UTF-8, where the default strict handler would
    // throw on the broken cases below.
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The kept-room writer must write what the library writes, so that files and lines read the
// same whichever wrote them.
TEST(JsonTextTest, TextsAreWrittenAsTheLibraryWritesThem) {
    // The control characters need an explicit length of 4, since a plain literal would end at its
    // leading NUL. The later entries are invalid in different ways: a stray byte, cut sequences,
    // an overlong form, a surrogate and a value past U+10FFFF.
    const std::string cases[] = {
        "",
        "level_start",
        "quote \" and backslash \\ and slash /",
        "\b\f\n\r\t",
        std::string("\x00\x01\x1f\x7f", 4),
        "Kiwi \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8D\x8B",
        "\xC3\xA9t\xC3\xA9",
        "broken \xFF byte",
        "cut short \xE6\x97",
        "overlong \xC0\x80",
        "surrogate \xED\xA0\x80 half",
        "beyond \xF4\x90\x80\x80 the last",
        "\xE6\x97\xA5\xE6",
    };
    for (const std::string& text : cases) {
        // The bracket shows that String appends and leaves earlier text alone.
        std::string out = "[";
        JsonText::String(out, text);
        EXPECT_EQ(out, "[" + LibraryText(text)) << text;
    }
}

TEST(JsonTextTest, ValidUtf8IsTheLibrarysOwnJudgement) {
    // EF BF BD is U+FFFD itself, which is valid input although it also serves as the replacement.
    // F4 8F BF BF is U+10FFFF, the last code point.
    const char* valid[] = {"",
                           "abc",
                           "\xC3\xA9",
                           "\xE2\x9C\x93",
                           "\xF0\x9F\x8D\x8B",
                           "\xEF\xBF\xBD",
                           "\xF4\x8F\xBF\xBF"};
    // F4 90 80 80 is one step past U+10FFFF, and ED A0 80 encodes a surrogate, which UTF-8
    // forbids.
    const char* invalid[] = {"\x80",
                             "\xC1\xBF",
                             "\xE0\x9F\x80",
                             "\xED\xA0\x80",
                             "\xF4\x90\x80\x80",
                             "\xF5\x80\x80\x80",
                             "\xE2\x9C",
                             "a\xC3"};
    for (const char* t : valid) EXPECT_TRUE(JsonText::ValidUtf8(t)) << t;
    for (const char* t : invalid) EXPECT_FALSE(JsonText::ValidUtf8(t)) << t;
}

TEST(JsonTextTest, NumbersAreWrittenAsTheLibraryWritesThem) {
    // Includes negative zero, whose sign must survive, and very small and large sizes where the
    // library turns to exponents.
    const double doubles[] = {0.0,   -0.0,    1.0,      1.25,    12.345,     1234.567,
                              0.001, 1e-4,    9.99e-5,  1e15,    1e16,       999999999999999.9,
                              -2.5,  1e300,   -1.5e-20, 3.0e21,  86354.25,   1e5,
                              0.1,   1.0 / 3, 2e-7,     1.5e100, 123456789.0};
    for (double d : doubles) {
        std::string out;
        JsonText::Double(out, d);
        EXPECT_EQ(out, LibraryText(d)) << d;
    }
    // JSON has no spelling for NaN or infinity, so both become null.
    for (double d : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        std::string out;
        JsonText::Double(out, d);
        EXPECT_EQ(out, "null");
    }
    // The minimum has no positive counterpart in 64 bits, so a writer cannot simply negate it.
    for (std::int64_t i :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{20240305},
          std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        std::string out;
        JsonText::Int(out, i);
        EXPECT_EQ(out, LibraryText(i));
    }
}

TEST(JsonTextTest, ValuesOfEveryKindAreWrittenAsTheLibraryWritesThem) {
    // 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer, so it must be written
    // through the unsigned type.
    const char* cases[] = {
        R"({})",
        R"([])",
        R"({"save":"c2F2ZWQ=","abcopyed":1,"topten":"","volume":0.75,"on":true,"off":false})",
        R"({"nested":{"list":[1,-2,3.5,null,"x",[],{}]},"big":18446744073709551615})",
        R"([{"a":1},{"b":[{"c":"d"}]}])",
    };
    for (const char* text : cases) {
        const auto value = nlohmann::json::parse(text);
        std::string out;
        JsonText::Value(out, value);
        EXPECT_EQ(out, LibraryText(value)) << text;
    }
}

TEST(JsonTextTest, RoomIsKeptBetweenUses) {
    std::string out;
    out.reserve(64);
    // The finished text is 23 characters, well inside the 64 reserved, so a changed pointer would
    // mean the writer had swapped in another buffer.
    const auto* room = out.data();
    for (int i = 0; i < 3; ++i) {
        out.clear();
        // Key writes the colon as well, so the value can follow directly.
        JsonText::Key(out, "name");
        JsonText::String(out, "level_complete");
    }
    EXPECT_EQ(out, R"("name":"level_complete")");
    EXPECT_EQ(out.data(), room);
}

}  // namespace
}  // namespace engine
