/*
 * Declares the game's command-line flags and turns a parsed command line into a GameOptions value.
 * Table and Read depend on the same flag names, so a renamed or new flag must be changed in both.
 * Skill serves both sides: as the check in Table and as the conversion in Read.
 */
#include "game/app/GameOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/render/AppOptions.h"
#include "engine/render/Application.h"

namespace tw {

namespace {

std::optional<double> Skill(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale value would
    // reject good input.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // Text left after the number is refused, so "0.5" passes and "0.5x" does not. The isfinite
    // test is needed for "nan", which strtod accepts and which would slip past both range
    // comparisons.
    if (errno || *end || !std::isfinite(v) || v < 0 || v > 1) return std::nullopt;
    return v;
}

}  // namespace

engine::OptionTable GameOptions::Table() {
    engine::OptionTable t;
    t.Switch("autoplay", "a bot plays")
        .Value("autoplay-skill", "X", "how well the bot plays, 0 to 1",
               [](const std::string& v) { return Skill(v).has_value(); })
        .Switch("autoplay-continue", "the bot also takes continues")
        .Value("autoplay-fail", "PLAN",
               "with --autoplay: miss on purpose in the listed levels until\n"
               "each failed once ('3+,4'; '+' takes the continue)")
        .Switch("autoplay-challenge",
                "with --autoplay: also play the challenge mode from the main\n"
                "menu whenever it is open, a normal level between games")
        .Value("ads", "none", "no ads", [](const std::string& v) { return v == "none"; })
        .Value("level-server", "URL",
               "the level-file server (http:// or https://); none by\n"
               "default, and then no level-file requests are made")
        .Switch("test-notification",
                "show the free-spin reminder at once through the\n"
                "desktop's notification service, or log why not")
        .Value("pool-report", "FILE",
               "after every finished level, one JSON line: levels so far,\n"
               "objects alive, idle copies per pool (for soak runs)");
    return t;
}

GameOptions GameOptions::Read(const engine::AppOptions& options) {
    GameOptions g;
    g.autoplay = options.Has("autoplay");
    g.autoplaySkill = Skill(options.Extra("autoplay-skill"));
    g.autoplayContinue = options.Has("autoplay-continue");
    g.autoplayChallenge = options.Has("autoplay-challenge");
    g.autoplayFail = options.Extra("autoplay-fail");
    g.adsOff = options.Extra("ads") == "none";
    // Testing Has first keeps an absent flag apart from one given with empty text, which still
    // reaches the address check in GameBootstrap.
    if (options.Has("level-server")) g.levelServer = options.Extra("level-server");
    return g;
}

GameOptions GameOptions::Current() {
    // Nothing is cached: each call reads the running application's options again.
    const auto* app = engine::Application::Current();
    return app ? Read(app->Options()) : GameOptions{};
}

}  // namespace tw
