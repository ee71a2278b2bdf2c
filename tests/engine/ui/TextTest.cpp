/*
 * Checks how Text breaks its string into lines and measures them. The tests set the font size, box
 * width and string, then read LayoutLines or the preferred size directly, without stepping a
 * frame. With every character equally wide, a box width is simply a number of characters, so the
 * expected breaks can be counted by hand.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UITestScene;

namespace {

struct WrapCase {
    std::string text;
    float width;
    // Expected lines in order, without the spaces at which they were broken.
    std::vector<std::string> lines;
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

}  // namespace

// Metrics of the test scene: 10 units per character at size 20.
TEST_P(WrapCases, BreaksAtWordsWithinTheWidth) {
    const WrapCase& c = GetParam();
    UITestScene s;
    auto& rt = s.Rect("label", nullptr, {0, 0}, {c.width, 100});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.fontSize = 20;
    t.text = c.text;
    std::vector<std::string> got;
    for (auto& l : t.LayoutLines()) got.push_back(l.text);
    EXPECT_EQ(got, c.lines);
}

// A width of 100 holds ten characters. "hello world" needs eleven, so it breaks after "hello"; a
// word longer than the box is cut at ten. Both spaces of "a  b" vanish at the break, and an empty
// string still gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapCases,
    ::testing::Values(WrapCase{"hello world foo", 100, {"hello", "world foo"}},
                      WrapCase{"hello world foo", 1000, {"hello world foo"}},
                      WrapCase{"abcdefghijklmno", 100, {"abcdefghij", "klmno"}},
                      WrapCase{"Now slice\nall fruits!", 200, {"Now slice", "all fruits!"}},
                      WrapCase{"a  b", 20, {"a", "b"}}, WrapCase{"", 100, {""}},
                      WrapCase{"你好世界你好世界你好世界", 100, {"你好世界你好世界你好", "世界"}},
                      // Closing marks stay with the character before them, opening marks with
                      // the one after.
                      WrapCase{
                          "你好世界你好世界你好。世界", 100, {"你好世界你好世界你", "好。世界"}},
                      WrapCase{"ああああああああああ!", 100, {"あああああああああ", "あ!"}},
                      WrapCase{"ああああああああ「あ」", 100, {"ああああああああ", "「あ」"}},
                      WrapCase{"ああああああああああー", 100, {"あああああああああ", "あー"}},
                      WrapCase{"hello world !", 100, {"hello", "world !"}}));

TEST(TextTest, CentredCaptionsAreBalancedAndKeepTheirLineCount) {
    struct Case {
        Text::Anchor alignment;
        std::vector<std::string> lines;
    };
    // Twelve characters fit, so plain filling leaves "dd" alone. Centred text is wrapped as if the
    // box were narrower, as long as the line count stays at two: nine characters are enough for
    // "aaaa bbbb" and "cc dd".
    for (const Case& c : {Case{Text::Anchor::UpperLeft, {"aaaa bbbb cc", "dd"}},
                          Case{Text::Anchor::MiddleCenter, {"aaaa bbbb", "cc dd"}},
                          Case{Text::Anchor::LowerCenter, {"aaaa bbbb", "cc dd"}}}) {
        UITestScene s;
        auto& rt = s.Rect("label", nullptr, {0, 0}, {120, 100});
        auto& t = rt.gameObject().AddComponent<Text>();
        t.fontSize = 20;
        t.alignment = c.alignment;
        t.text = "aaaa bbbb cc dd";
        std::vector<std::string> got;
        for (auto& l : t.LayoutLines()) got.push_back(l.text);
        EXPECT_EQ(got, c.lines) << static_cast<int>(c.alignment);
    }
}

TEST(TextTest, BalancingNeverCutsAWordThatFitsTheBox) {
    UITestScene s;
    auto& rt = s.Rect("label", nullptr, {0, 0}, {150, 100});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.fontSize = 20;
    t.alignment = Text::Anchor::MiddleCenter;
    t.text = "aaaaaaaaaa b ccccc";  // at 95 units "aaaaaaaaa" / "a b ccccc" would also be 2 lines
    std::vector<std::string> got;
    for (auto& l : t.LayoutLines()) got.push_back(l.text);
    // Plain filling would give "aaaaaaaaaa b" and "ccccc". Balancing can narrow the lines to 100
    // units, the width of the longest word, but no further.
    EXPECT_EQ(got, (std::vector<std::string>{"aaaaaaaaaa", "b ccccc"}));
}

TEST(TextTest, PreferredSizeAndNoWrap) {
    UITestScene s;
    auto& rt = s.Rect("label", nullptr, {0, 0}, {100, 100});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.fontSize = 40;  // 20 units per character
    t.text = "+120";
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 80);
    t.text = "13m5s\n52h13m";
    // The widest line between explicit breaks counts, 6 * 20 = 120, even though the box is only
    // 100 wide.
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 120);
    // Height, unlike width, depends on wrapping: "52h13m" splits at five characters, giving three
    // lines of 50 each.
    EXPECT_FLOAT_EQ(t.PreferredHeight(), 3 * 50);  // the second line wraps at 100 units
    rt.SetSizeDelta({200, 100});
    EXPECT_FLOAT_EQ(t.PreferredHeight(), 2 * 50);
    t.text = "one two three";
    t.wrap = false;
    EXPECT_EQ(t.LayoutLines().size(), 1u);
    t.wrap = true;
    EXPECT_EQ(t.LayoutLines().size(), 2u);  // "one two" and "three" in 200 units
}
