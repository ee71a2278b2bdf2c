/*
 * Checks SVG text before it is used for drawing: well-formed files yield the size given by their
 * root element, and damaged or oversized ones yield a fault text and size 0. The first two tests
 * pass strings straight to SvgCheck::Check. The last one writes files to a temporary folder and
 * loads them through SpriteCache, to see that a refusal becomes a missing sprite with the fault in
 * the log.
 */
#include "engine/render/SvgCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "RenderTestScene.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "engine/render/SpriteCache.h"

namespace engine {
namespace {

// Packs much legal but awkward syntax into one file: "-4.5.5e1" is the two numbers -4.5 and 5, and
// in "a5 5 0 015 5" the arc flags 0 and 1 run straight into the 5 that follows.
const std::string kGood =
    R"(<?xml version="1.0"?><!-- art --><svg xmlns="http://www.w3.org/2000/svg" width="220" )"
    R"(height="120px" viewBox="0 0 110 60"><defs><linearGradient id="g"><stop offset="0"/>)"
    R"(</linearGradient></defs><g fill="#fff"><path d="M76 34 A30 30 0 1 0 80 56 l-4.5.5e1)"
    R"( h3v-1 c1 2 3 4 5 6 s1 1 2 2 q1 1 2 2 t3 3 a5 5 0 015 5 Z m1 1z"/></g></svg>)";

// Wraps attribute text and inner elements in a complete root, so each case spells out just the
// part it is about.
std::string Svg(const std::string& root, const std::string& body = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>";
}

TEST(SvgCheckTest, OurKindOfFileIsSizedByItsRoot) {
    // Width and height win over the view box, so kGood is 220 wide and not 110. Percentages give
    // no size of their own and leave it to the view box, here 64x32. 4096 is the largest side
    // still accepted.
    const struct {
        std::string text;
        double width, height;
    } cases[] = {
        {kGood, 220, 120},
        {Svg(R"(viewBox="0,0 300.5 40")"), 300.5, 40},
        {Svg(R"(width="100%" height="50%" viewBox="-5 -5 64 32")"), 64, 32},
        {Svg(R"(width=' 12 ' height="4096")", "<path d=\"\"/>"), 12, 4096},
        {"<svg width=\"8\" height=\"8\"/>", 8, 8},
    };
    for (const auto& c : cases) {
        const auto r = SvgCheck::Check(c.text);
        EXPECT_TRUE(r.Ok()) << r.fault << "\n" << c.text;
        EXPECT_EQ(r.width, c.width) << c.text;
        EXPECT_EQ(r.height, c.height) << c.text;
    }
}

TEST(SvgCheckTest, DamagedFilesAreRefusedWithTheReason) {
    std::string nested;
    // Far beyond the limit of 32, so the depth has to be refused while reading; following every
    // level by recursion could exhaust the stack.
    for (int i = 0; i < 100000; ++i) nested += "<g>";
    std::string siblings;
    // One more than the 20000 elements allowed.
    for (int i = 0; i < 20001; ++i) siblings += "<rect/>";
    const std::string sized = R"(width="10" height="10")";
    // fault is a fragment that must occur in the message, not the whole of it. Cutting 6
    // characters off kGood removes exactly "</svg>", and its first 20 stop one short of the end of
    // the XML declaration.
    const struct {
        std::string text, fault;
    } cases[] = {
        {kGood.substr(0, kGood.size() / 2), "(cut short?)"},
        {kGood.substr(0, kGood.size() - 6), "ends before </svg>"},
        {kGood.substr(0, 20), "ends inside a declaration"},
        {Svg(R"(viewBox="0 0 0 0")"), "viewBox of size 0 x 0"},
        {Svg(R"(viewBox="0 0 10")"), "malformed viewBox"},
        {Svg(R"(width="1e8" height="10")"), "size of 1e+08"},
        {Svg(R"(width="-3" height="10")"), "size of -3"},
        {Svg(R"(width="wide" height="10")"), "malformed width"},
        {Svg(R"(viewBox="0 0 1e8 1e8")"), "larger than 4096"},
        {Svg(""), "no size"},
        {Svg(sized, nested), "nests elements deeper than 32"},
        {Svg(sized, siblings), "more than 20000 elements"},
        {Svg(sized, R"(<path d="M0 0 L10"/>)"), "'L' with 1 numbers"},
        {Svg(sized, R"(<path d="L0 0"/>)"), "does not start with a move"},
        {Svg(sized, R"(<path d="M0 0 X5 5"/>)"), "'X' is no command"},
        {Svg(sized, R"(<path d="M0 0 A1 1 0 2 0 5 5"/>)"), "arc flag"},
        {Svg(sized, R"(<path d="M0 0 Z 5"/>)"), "takes no numbers"},
        {Svg(sized, R"(<path d="M0 0 L1e999 2"/>)"), "no number"},
        {Svg(sized, "<g></rect></g>"), "closes <g> with </rect>"},
        {Svg(sized, "<rect width=10/>"), "unquoted attribute width"},
        {Svg(sized) + "<rect/>", "after the closing </svg>"},
        {"<html><svg width=\"1\" height=\"1\"/></html>", "starts with <html>"},
        {"just text", "no <svg> element"},
        {std::string(SvgCheck::kMaxBytes + 1, ' '), "larger than"},
    };
    for (const auto& c : cases) {
        const auto r = SvgCheck::Check(c.text);
        // Some of the texts are hundreds of kilobytes long, so a failure prints just the start.
        EXPECT_FALSE(r.Ok()) << c.text.substr(0, 100);
        EXPECT_NE(r.fault.find(c.fault), std::string::npos) << r.fault << " / expected " << c.fault;
        EXPECT_EQ(r.width, 0);
    }
}

using SvgSprites = RenderTestScene;

TEST_F(SvgSprites, ARefusedFileIsAMissingSpriteWithTheReasonLogged) {
    testing::TempDir dir;
    ASSERT_TRUE(Files::MakeDirs(dir.File("Sprite")));
    ASSERT_TRUE(
        Files::WriteAtomic(dir.File("Sprite/huge.svg"), Svg(R"(width="1e8" height="1e8")")));
    ASSERT_TRUE(Files::WriteAtomic(dir.File("Sprite/fine.svg"), kGood));
    Resources::SetRoots({dir.Path()});
    // Capturing starts before the first load, as that is when the reason is logged.
    testing::LogCapture log;
    EXPECT_TRUE(SpriteCache::Load("huge")->IsMissing());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("huge.svg is refused: it has a size of 1e+08"), std::string::npos)
        << log.lines[0];
    const auto fine = SpriteCache::Load("fine");
    EXPECT_FALSE(fine->IsMissing());
    EXPECT_EQ(fine->Width(), 220);
    AddSprite("huge");
    AddSprite("fine");
    Frame();  // neither draws past the screen nor crashes
}

}  // namespace
}  // namespace engine
