#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AppOptions.h"

namespace engine {
namespace {

AppOptions ParseArgs(std::vector<std::string> args, std::vector<std::string>& errors) {
    args.insert(args.begin(), "tangy-whirl");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), errors);
}

TEST(AppOptions, ReadsEveryCommonFlag) {
    std::vector<std::string> errors;
    AppOptions o = ParseArgs({"--headless", "--frames",
                              "120",        "--seconds",
                              "2.5",        "--script",
                              "in.txt",     "--trace",
                              "t.jsonl",    "--screenshot",
                              "s.png",      "--screenshot-at",
                              "1.25",       "--data-dir",
                              "/tmp/d",     "--seed",
                              "42",         "--size",
                              "720x1280",   "--lang",
                              "zh",         "--validate",
                              "--autoplay", "--autoplay-skill",
                              "0.7",        "--autoplay-continue",
                              "--ads",      "none"},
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
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.lang, "zh");
    EXPECT_TRUE(o.validate);
    EXPECT_TRUE(o.autoplay);
    ASSERT_TRUE(o.autoplaySkill);
    EXPECT_DOUBLE_EQ(*o.autoplaySkill, 0.7);
    EXPECT_TRUE(o.autoplayContinue);
    EXPECT_EQ(o.ads, "none");
    EXPECT_TRUE(o.extras.empty());
}

TEST(AppOptions, DefaultsWhenAbsent) {
    std::vector<std::string> errors;
    AppOptions o = ParseArgs({}, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, -1);
    EXPECT_LT(o.seconds, 0);
    EXPECT_LT(o.screenshotAt, 0);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.width, 0);
}

TEST(AppOptions, PassesUnknownFlagsToTheGame) {
    std::vector<std::string> errors;
    AppOptions o = ParseArgs({"--level", "7", "--cheat", "--mode=fast", "--headless"}, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(o.Extra("level"), "7");
    EXPECT_TRUE(o.Has("cheat"));
    EXPECT_EQ(o.Extra("cheat", "x"), "");
    EXPECT_EQ(o.Extra("mode"), "fast");
    EXPECT_EQ(o.Extra("missing", "d"), "d");
    EXPECT_TRUE(o.headless);
}

TEST(AppOptions, RejectsBadValues) {
    const std::vector<std::vector<std::string>> bad = {{"--frames", "ten"},
                                                       {"--frames", "-3"},
                                                       {"--seconds"},
                                                       {"--size", "720"},
                                                       {"--size", "0x100"},
                                                       {"--seed", "-1"},
                                                       {"--screenshot-at", "soon"},
                                                       {"--headless=yes"},
                                                       {"stray"},
                                                       {"--autoplay-skill", "high"},
                                                       // Values that parse but no run can honour.
                                                       {"--seconds", "inf"},
                                                       {"--seconds", "nan"},
                                                       {"--screenshot-at", "inf"},
                                                       {"--autoplay-skill", "1.5"},
                                                       {"--autoplay-skill", "-0.1"},
                                                       {"--ads", "some"},
                                                       {"--data-dir", ""},
                                                       {"--data-dir="}};
    for (const auto& args : bad) {
        std::vector<std::string> errors;
        ParseArgs(args, errors);
        EXPECT_FALSE(errors.empty()) << args[0];
    }
}

TEST(AppOptions, UnknownFlagsAreNamedUnlessTheGameReadsThem) {
    std::vector<std::string> errors;
    AppOptions o = ParseArgs({"--autoplay-fail", "3", "--speed", "2", "--headles"}, errors);
    ASSERT_TRUE(errors.empty());
    const auto unknown = o.UnknownFlags({"autoplay-fail"});
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0], "unknown flag --headles");
    EXPECT_EQ(unknown[1], "unknown flag --speed");
    EXPECT_TRUE(o.UnknownFlags({"autoplay-fail", "speed", "headles"}).empty());
}

}  // namespace
}  // namespace engine
