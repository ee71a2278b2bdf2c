/*
 * Holds a JSON reader to nlohmann's parser, which is the reference for whatever text the reader
 * accepts. A table of small texts fixes which of three results each gives: read, too deep, or left
 * to nlohmann. A second test walks the JSON files under the assets folder and compares them the
 * same way. Both use the type-strict SameJson, since == would take 1 and 1.0 for the same value.
 */
#include "engine/core/JsonReader.h"
#include "tests/engine/core/SameJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using namespace engine;

namespace {

using R = JsonReader::Result;

struct ReadCase {
    const char* text;
    R expect;
};

class ReadCases : public ::testing::TestWithParam<ReadCase> {};

bool PlainAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return text.find("\\u") == std::string::npos;
}

}  // namespace

// What it reads is exactly nlohmann's value, types included; what it leaves, it leaves whole.
TEST_P(ReadCases, ReadsPlainJsonToNlohmannsValueAndLeavesTheRest) {
    const ReadCase& c = GetParam();
    // No text in the table reads to this string, so any write to the output shows when the reader
    // declines.
    nlohmann::json out = "untouched";
    // The nesting cases are built around the limit of 4: [[[[1]]]] has four levels and is read,
    // [[[[[1]]]]] has five and is too deep.
    R got = JsonReader::Read(c.text, 4, out);
    EXPECT_EQ(got, c.expect) << c.text;
    if (got == R::Read) {
        EXPECT_TRUE(test_support::SameJson(out, nlohmann::json::parse(c.text))) << c.text;
    } else {
        EXPECT_EQ(out, "untouched") << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCases,
    ::testing::Values(
        ReadCase{R"({"name":"a","pos":[1.5,-2,3e2,0.1],"on":true,"off":false,"x":null})", R::Read},
        ReadCase{" \n\t[ {} , [] , \"\" ]\r\n", R::Read},
        ReadCase{R"(["q\"b\\s\/n\nt\tr\rb\bf\f"])", R::Read},
        ReadCase{R"({"k":1,"k":2})", R::Read},  // the last of a repeated key, as nlohmann
        ReadCase{"-0", R::Read},
        ReadCase{"[0, -1, 18446744073709551615, -9223372036854775808, 1E-7, 2.5e+3]", R::Read},
        ReadCase{"[[[[1]]]]", R::Read}, ReadCase{"[[[[[1]]]]]", R::TooDeep},
        ReadCase{R"({"a":{"b":{"c":{"d":{}}}}})", R::TooDeep},
        ReadCase{"18446744073709551616", R::LeftToNlohmann},  // beyond every integer type
        ReadCase{"-9223372036854775809", R::LeftToNlohmann}, ReadCase{"1e400", R::LeftToNlohmann},
        ReadCase{"\"\\u00e9\"", R::LeftToNlohmann}, ReadCase{"\"caf\xC3\xA9\"", R::LeftToNlohmann},
        ReadCase{"\xEF\xBB\xBF{}", R::LeftToNlohmann},  // a byte-order mark
        ReadCase{"\"a\x01\"", R::LeftToNlohmann}, ReadCase{"[1,]", R::LeftToNlohmann},
        ReadCase{"01", R::LeftToNlohmann}, ReadCase{"[1] x", R::LeftToNlohmann},
        ReadCase{"{\"a\" 1}", R::LeftToNlohmann}, ReadCase{"-", R::LeftToNlohmann},
        ReadCase{"1.", R::LeftToNlohmann}, ReadCase{"tru", R::LeftToNlohmann},
        ReadCase{"", R::LeftToNlohmann}, ReadCase{"[\"open", R::LeftToNlohmann}));

// Every data file of the game reads to nlohmann's value; the plain ones (all but the texts in
// other languages) by the reader itself.
TEST(JsonReaderTest, EveryDataFileReadsAsNlohmannReadsIt) {
    const std::filesystem::path assets = std::filesystem::path(TW_SOURCE_DIR) / "assets";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode hands the reader the bytes as stored, with no line-ending translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        ++files;
        nlohmann::json out;
        const R got = JsonReader::Read(text, 64, out);
        // The reader has to take a plain file itself. For the others either result passes here,
        // but whatever it does read is still compared below.
        if (PlainAscii(text)) {
            EXPECT_EQ(got, R::Read) << entry.path();
        }
        if (got == R::Read) {
            EXPECT_TRUE(test_support::SameJson(out, nlohmann::json::parse(text))) << entry.path();
        }
    }
    EXPECT_GT(files, 100);  // the data folder was found
}
