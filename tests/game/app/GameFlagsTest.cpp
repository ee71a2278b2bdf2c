/*
 * Checks the command-line flags of the game in two stages: the engine's parser reads the arguments
 * against the game's flag table, and GameOptions turns the result into typed values. Wrong input
 * shows up as messages in an error list that the caller passes in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AppOptions.h"
#include "game/app/GameBootstrap.h"
#include "game/app/GameOptions.h"

namespace tw {
namespace {

// Parses args as if typed after the program name. The name is inserted before the pointers are
// collected, because inserting moves the strings; args is a copy that keeps the text alive during
// the call.
engine::AppOptions Parse(std::vector<std::string> args, std::vector<std::string>& errors) {
    args.insert(args.begin(), "tangy-whirl");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return engine::AppOptions::Parse(static_cast<int>(argv.size()), argv.data(),
                                     GameBootstrap::Options(), errors);
}

// --help is the player's reference, and a game flag the engine also has would never reach the
// game: every flag of the table is described and arrives as the game's.
TEST(GameFlagsTest, EveryGameFlagIsDescribedAndReachesTheGame) {
    const auto table = GameBootstrap::Options();
    ASSERT_FALSE(table.Options().empty());
    for (const auto& flag : table.Options()) {
        SCOPED_TRACE("--" + flag.name);
        EXPECT_FALSE(flag.help.empty());
        // Flags without a value name are switches and are passed bare.
        std::vector<std::string> args{"--" + flag.name};
        // A value every reader of the table takes.
        if (!flag.valueName.empty())
            args.push_back(flag.name == "ads"              ? "none"
                           : flag.name == "autoplay-skill" ? "0.5"
                                                           : "x");
        std::vector<std::string> errors;
        const auto options = Parse(args, errors);
        // The message is evaluated just on failure, so front() is not called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(options.Has(flag.name));
    }
}

TEST(GameFlagsTest, ValuesAreReadBackAndRefusedAsBefore) {
    std::vector<std::string> errors;
    auto g = GameOptions::Read(Parse(
        {"--autoplay", "--autoplay-skill", "0.25", "--autoplay-continue", "--autoplay-challenge",
         "--autoplay-fail", "3+,4", "--ads", "none", "--level-server", "http://x"},
        errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(g.autoplay && g.autoplayContinue && g.autoplayChallenge && g.adsOff);
    ASSERT_TRUE(g.autoplaySkill);
    EXPECT_DOUBLE_EQ(*g.autoplaySkill, 0.25);
    // The list of levels comes through as typed, plus sign and comma included.
    EXPECT_EQ(g.autoplayFail, "3+,4");
    EXPECT_EQ(g.levelServer, "http://x");

    g = GameOptions::Read(Parse({}, errors));
    EXPECT_FALSE(g.autoplay || g.autoplayContinue || g.autoplayChallenge || g.adsOff);
    // A skill or server that was not given stays unset, which differs from a skill of 0.
    EXPECT_FALSE(g.autoplaySkill || g.levelServer);

    // The skill has to be a number from 0 to 1, so 1.5, -0.1 and nan are refused, and switches
    // such as --autoplay take no value.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay-skill", "high"},   {"--autoplay-skill", "1.5"}, {"--autoplay-skill", "-0.1"},
        {"--autoplay-skill", "nan"},    {"--ads", "some"},           {"--autoplay=yes"},
        {"--autoplay-challenge", "now"}};
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        // Emptied for each row, so that a message from an earlier row cannot make this one pass.
        errors.clear();
        Parse(args, errors);
        EXPECT_FALSE(errors.empty());
    }
}

}  // namespace
}  // namespace tw
