#include "engine/render/SvgSlice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace engine {
namespace {

// The borders as the pattern the sprite reader used before read them (the reference).
bool FindWithPattern(const std::string& root, float border[4]) {
    static const std::regex slice(
        "data-slice\\s*=\\s*\"\\s*([0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
    std::smatch m;
    if (!std::regex_search(root, m, slice)) return false;
    for (int i = 0; i < 4; ++i) border[i] = std::strtof(m[i + 1].str().c_str(), nullptr);
    return true;
}

TEST(SvgSliceTest, ReadsWhatThePatternRead) {
    const char* cases[] = {
        R"(<svg width="10" data-slice="1 2 3 4")",
        R"(<svg data-slice = " 12.5, 3,4 , 0.25" height="9")",
        "<svg data-slice=\"1\t2\n3\r4\"",
        R"(<svg data-slice="1 2 3")",                  // three numbers: none
        R"(<svg data-slice="1 2 3 x4")",               // a number that is not one
        R"(<svg data-slice='1 2 3 4')",                // other quotes: none
        R"(<svg data-slice="1..5 2.3.4 3 4")",         // read as the C library reads them
        R"(<svg data-slice="" data-slice="5 6 7 8")",  // the first that reads
        R"(<svg data-slice ="9,8,7,6,5")",
        R"(<svg data-slicex="1 2 3 4")",
        R"(<svg width="4">)",
        R"(<svg data-slice="1 2 3 4)",
        "",
    };
    for (const std::string root : cases) {
        SCOPED_TRACE(root);
        float expected[4] = {-1, -1, -1, -1}, got[4] = {-1, -1, -1, -1};
        const bool found = FindWithPattern(root, expected);
        EXPECT_EQ(SvgSlice::Find(root, got), found);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], expected[i]) << i;
    }
}

}  // namespace
}  // namespace engine
