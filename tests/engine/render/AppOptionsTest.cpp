/*
 * Checks how a command line becomes typed AppOptions fields, how a program's own flags are kept as
 * extras, and which error texts mistakes produce. ParseArgs builds the argv array and passes an
 * OptionTable, which is empty unless a test hands over ProgramFlags. Parse reports mistakes
 * through the errors list while still returning options, so each parse gets a new list and the
 * test looks there for failure. The last tests fix the wording and columns of the help text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AppOptions.h"

namespace engine {
namespace {

AppOptions ParseArgs(std::vector<std::string> args, std::vector<std::string>& errors,
                     const OptionTable& program = {}) {
    // As in main, the first entry is the program's name and not an option. It must go in before
    // the c_str pointers are taken, because inserting moves the strings.
    args.insert(args.begin(), "some-game");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), program, errors);
}

// A program's own flags, as a game would hand them over.
OptionTable ProgramFlags() {
    OptionTable t;
    // level has a check that admits digits only, so "7" passes and "x7" is refused. mode has none
    // and takes even an empty value.
    t.Value("level", "N", "start at level N",
            [](const std::string& v) {
                // An empty string has no wrong character, so find_first_not_of alone would accept
                // it.
                return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
            })
        .Switch("cheat", "everything is free")
        .Value("mode", "NAME", "how fast it runs\n(slow or fast)");
    return t;
}

TEST(AppOptions, ReadsEveryCommonFlag) {
    std::vector<std::string> errors;
    // Where the next test looks at a default, the value given here differs from it, so a flag that
    // was ignored would show.
    AppOptions o = ParseArgs(
        {"--headless", "--frames",   "120",     "--seconds",    "2.5",        "--script",
         "in.txt",     "--trace",    "t.jsonl", "--screenshot", "s.png",      "--screenshot-at",
         "1.25",       "--data-dir", "/tmp/d",  "--seed",       "42",         "--size",
         "720x1280",   "--lang",     "zh",      "--validate",   "--ready-fd", "5"},
        errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.script, "in.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1.25);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // seed is optional, and the ASSERT stops the test before an empty one is dereferenced.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.lang, "zh");
    EXPECT_TRUE(o.validate);
    EXPECT_EQ(o.readyFd, 5);
    // Extras are for the program's own flags; the engine's must not turn up there as well.
    EXPECT_TRUE(o.extras.empty());
}

TEST(AppOptions, DefaultsWhenAbsent) {
    std::vector<std::string> errors;
    AppOptions o = ParseArgs({}, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(o.headless);
    // Absence is marked by values the flags themselves refuse: -1 for frames and the descriptor, 0
    // for the width. The seed uses an empty optional instead.
    EXPECT_EQ(o.frames, -1);
    EXPECT_LT(o.seconds, 0);
    EXPECT_LT(o.screenshotAt, 0);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.width, 0);
    EXPECT_EQ(o.readyFd, -1);
}

TEST(AppOptions, KeepsTheProgramsFlagsForIt) {
    std::vector<std::string> errors;
    // A value may follow as the next word or after an equals sign; both forms are mixed here.
    AppOptions o =
        ParseArgs({"--level", "7", "--cheat", "--mode=fast", "--headless"}, errors, ProgramFlags());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(o.Extra("level"), "7");
    EXPECT_TRUE(o.Has("cheat"));
    // A switch that was given yields an empty string and not the fallback, so Has is the way to
    // ask about one.
    EXPECT_EQ(o.Extra("cheat", "x"), "");
    EXPECT_EQ(o.Extra("mode"), "fast");
    EXPECT_EQ(o.Extra("missing", "d"), "d");
    EXPECT_TRUE(o.headless);
}

TEST(AppOptions, RejectsBadValues) {
    // "0x100" is a size with zero width, not a hexadecimal number. NaN needs a check of its own,
    // since comparing it with a limit is false either way. An empty folder is refused in both
    // spellings.
    const std::vector<std::vector<std::string>> bad = {{"--frames", "ten"},
                                                       {"--frames", "-3"},
                                                       {"--seconds"},
                                                       {"--size", "720"},
                                                       {"--size", "0x100"},
                                                       {"--seed", "-1"},
                                                       {"--ready-fd", "-1"},
                                                       {"--ready-fd", "three"},
                                                       {"--screenshot-at", "soon"},
                                                       {"--headless=yes"},
                                                       {"stray"},
                                                       // Values that parse but no run can honour.
                                                       {"--seconds", "inf"},
                                                       {"--seconds", "nan"},
                                                       {"--screenshot-at", "inf"},
                                                       {"--data-dir", ""},
                                                       {"--data-dir="}};
    for (const auto& args : bad) {
        // A new list for each case, so an earlier error cannot make a later case pass.
        std::vector<std::string> errors;
        ParseArgs(args, errors);
        EXPECT_FALSE(errors.empty()) << args[0];
    }
}

TEST(AppOptions, ProgramFlagsAreCheckedByTheirTable) {
    // The errors are compared whole, so their number, wording and order all count.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> errors;
    };
    // In the first case the 2 is taken as the unknown flag's value and brings no error of its own.
    // In "--level --cheat" the second word is a flag, so it does not serve as the level. The empty
    // mode is accepted because that flag has no check.
    const Case cases[] = {
        // Unknown flags are named, each once, with the value they were given.
        {{"--speed", "2", "--headles"}, {"unknown flag --speed", "unknown flag --headles"}},
        {{"--speed=2", "--level", "3"}, {"unknown flag --speed"}},
        {{"--level", "x7"}, {"--level: bad value 'x7'"}},
        {{"--level"}, {"--level needs a value"}},
        {{"--level", "--cheat"}, {"--level needs a value"}},
        {{"--cheat=yes"}, {"--cheat takes no value"}},
        // A word after a switch is not its value.
        {{"--cheat", "now"}, {"unexpected argument 'now'"}},
        {{"--mode", "", "--cheat"}, {}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure; the second word is added only where there is one.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        std::vector<std::string> errors;
        ParseArgs(c.args, errors, ProgramFlags());
        EXPECT_EQ(errors, c.errors);
    }
    // Without the table, the program's flags are unknown.
    std::vector<std::string> errors;
    // The same flag that passed above is refused here, so knowledge of it comes from the table
    // alone.
    ParseArgs({"--cheat"}, errors);
    EXPECT_EQ(errors, std::vector<std::string>{"unknown flag --cheat"});
}

TEST(AppOptions, UsageListsTheEnginesFlagsThenTheProgramsWithHelpLast) {
    const std::string usage = AppOptions::Usage("some-game", ProgramFlags());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(usage.rfind("usage: some-game [options]\n", 0), 0u);
    // The newline in front and the two spaces behind tie each match to a whole entry at the start
    // of a line, not to a mention inside some help text.
    const size_t headless = usage.find("\n  --headless  "), level = usage.find("\n  --level N  "),
                 help = usage.find("\n  --help  ");
    // These must come before the comparisons: npos is the largest size_t, so a missing --help
    // would otherwise pass as coming last.
    ASSERT_NE(headless, std::string::npos);
    ASSERT_NE(level, std::string::npos);
    ASSERT_NE(help, std::string::npos);
    EXPECT_LT(headless, level);
    EXPECT_LT(level, help);
    // Every help text starts in one column, its further lines under it.
    EXPECT_NE(usage.find("  --level N               start at level N\n"), std::string::npos);
    // Help begins after 26 characters. The newline inside mode's help text must bring the same
    // indent on the following line.
    EXPECT_NE(usage.find("  --mode NAME             how fast it runs\n"
                         "                          (slow or fast)\n"),
              std::string::npos);
}

TEST(OptionTable, ANameLongerThanItsColumnPutsTheHelpBelow) {
    OptionTable t;
    // With its indent, dashes and value name this entry takes 31 characters, more than the 26
    // before the help column, so the help moves to the next line and keeps its column.
    t.Value("a-very-long-flag-name", "VALUE", "what it does");
    EXPECT_EQ(t.Help(),
              "  --a-very-long-flag-name VALUE\n"
              "                          what it does\n");
}

}  // namespace
}  // namespace engine
