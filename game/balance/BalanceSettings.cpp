/*
 * Declares the simulator's command line flags and turns their text into settings. Each numeric or
 * list flag has one reader that holds both its syntax and its range; Table uses it to check a
 * value and Read uses it to store one, so the two cannot disagree. Read goes on after a fault, so
 * that a user sees the bad flags together. Values not given keep their defaults, of which a last
 * level of 0, an empty weapon list and 0 workers are left for the runner to fill in.
 */
#include "game/balance/BalanceSettings.h"

#include <algorithm>
#include <sstream>

#include "engine/render/AppOptions.h"

namespace tw {

namespace {
// Each cell must hold exactly one value: "1,4" gives 1 and 4, while "1,,4" fails on the empty cell
// and "1,4x" on the rest after the 4. An empty text fails too. After a failure the output may hold
// the cells read so far.
template <typename T>
bool ReadList(const std::string& text, std::vector<T>& out) {
    out.clear();
    std::stringstream in(text);
    std::string cell;
    while (std::getline(in, cell, ',')) {
        std::istringstream one(cell);
        T v{};
        std::string rest;
        if (!(one >> v) || one >> rest) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// The second read must fail, which proves that nothing but white space follows the number: "12"
// passes, "12x" and "1.5" do not. A number too large for an int fails in the first read.
bool ReadInt(const std::string& text, int& out) {
    std::istringstream in(text);
    std::string rest;
    return static_cast<bool>(in >> out) && !(in >> rest);
}
// The number is stored before its range is checked, so the output counts only when this returns
// true. The same goes for the other readers here.
bool RunsRead(const std::string& text, int& runs) {
    return ReadInt(text, runs) && runs >= 1 && runs <= 100000;
}

bool SkillsRead(const std::string& text, std::vector<float>& skills) {
    // Written as "not inside the range" so that a value that is not a number, for which both
    // comparisons are false, is refused as well.
    return ReadList(text, skills) &&
           std::none_of(skills.begin(), skills.end(), [](float v) { return !(v > 0 && v <= 1); });
}

// Takes a range or a single level: "1-20" gives 1 and 20, "7" gives 7 and 7. "5-3" is refused
// because the last level lies below the first, and "-3" because nothing stands before the dash.
bool LevelsRead(const std::string& text, int& first, int& last) {
    const auto dash = text.find('-');
    bool ok = dash != std::string::npos
                  ? ReadInt(text.substr(0, dash), first) && ReadInt(text.substr(dash + 1), last)
                  : ReadInt(text, first);
    if (dash == std::string::npos) last = first;
    return ok && first >= 1 && last >= first;
}

bool WeaponsRead(const std::string& text, std::vector<int>& weapons) {
    return ReadList(text, weapons) &&
           std::none_of(weapons.begin(), weapons.end(), [](int w) { return w < 1; });
}

bool WorkersRead(const std::string& text, int& workers) {
    // 0 is refused here although it is the default; one worker per core is asked for by leaving
    // the flag out.
    return ReadInt(text, workers) && workers >= 1 && workers <= 1024;
}

}  // namespace

// The checks parse into locals that are thrown away, since only the verdict matters here; Read
// parses the text again to keep the values. The defaults named in the help texts are plain text
// and must be changed along with the fields.
engine::OptionTable BalanceSettings::Table() {
    engine::OptionTable t;
    t.Switch("balance",
             "the balance simulator: the bot plays every level many times\n"
             "at each skill, one world per core; writes balance.csv,\n"
             "balance.txt and balance.png (implies --headless; --seed N\n"
             "sets the seed)")
        .Value("balance-runs", "N", "with --balance: attempts per level, skill and weapon (10)",
               [](const std::string& v) {
                   int n = 0;
                   return RunsRead(v, n);
               })
        .Value("balance-skills", "LIST",
               "with --balance: bot skills, the share of taps landing\n"
               "within 0.1 s of the moment aimed at ('0.5,0.7,0.9')",
               [](const std::string& v) {
                   std::vector<float> s;
                   return SkillsRead(v, s);
               })
        .Value("balance-out", "DIR", "with --balance: where the table and plot go ('balance')",
               [](const std::string& v) { return !v.empty(); })
        .Value("balance-levels", "A-B",
               "with --balance: only these levels (all fixed levels and\n"
               "three turns of the loop)",
               [](const std::string& v) {
                   int a = 0, b = 0;
                   return LevelsRead(v, a, b);
               })
        .Value("balance-weapons", "LIST",
               "with --balance: weapon ids (weapon 1 and the first skilled\n"
               "weapon of each of the first three shop sheets)",
               [](const std::string& v) {
                   std::vector<int> w;
                   return WeaponsRead(v, w);
               })
        .Value("balance-workers", "N", "with --balance: worker processes at once (one per core)",
               [](const std::string& v) {
                   int n = 0;
                   return WorkersRead(v, n);
               })
        .Value("balance-worker", "FILE",
               "one worker of --balance (started by it): plays the\n"
               "attempts listed in FILE",
               [](const std::string& v) { return !v.empty(); });
    return t;
}

// The settings are fit for use only when this returns true, as a faulty flag may have left a
// partial or out-of-range value behind.
bool BalanceSettings::Read(const engine::AppOptions& o, BalanceSettings& s,
                           std::vector<std::string>& faults) {
    // Builds lines such as "--balance-runs needs a whole number from 1 to 100000, not 'x'".
    auto fault = [&](const char* flag, const char* want) {
        faults.push_back(std::string("--") + flag + " needs " + want + ", not '" + o.Extra(flag) +
                         "'");
    };
    if (!o.Extra("balance").empty()) fault("balance", "no value");
    if (o.Has("balance-runs") && !RunsRead(o.Extra("balance-runs"), s.runs))
        fault("balance-runs", "a whole number from 1 to 100000");
    if (o.Has("balance-skills")) {
        if (!SkillsRead(o.Extra("balance-skills"), s.skills))
            fault("balance-skills",
                  "skills above 0 and at most 1, comma separated ('0.5,0.7,0.9')");
        // MiddleSkill takes the middle by position, so the list must be in order. unique drops
        // only neighbours that are equal, so the sort has to come first: 0.9,0.5,0.9,0.7 becomes
        // 0.5,0.7,0.9.
        std::sort(s.skills.begin(), s.skills.end());
        s.skills.erase(std::unique(s.skills.begin(), s.skills.end()), s.skills.end());
    }
    if (o.Has("balance-out")) {
        s.outDir = o.Extra("balance-out");
        if (s.outDir.empty()) fault("balance-out", "a folder");
    }
    if (o.Has("balance-levels") &&
        !LevelsRead(o.Extra("balance-levels"), s.firstLevel, s.lastLevel))
        fault("balance-levels", "FIRST-LAST or one level ('1-20')");
    if (o.Has("balance-weapons") && !WeaponsRead(o.Extra("balance-weapons"), s.weapons))
        fault("balance-weapons", "weapon ids, comma separated ('1,4')");
    if (o.Has("balance-workers") && !WorkersRead(o.Extra("balance-workers"), s.workers))
        fault("balance-workers", "a whole number from 1 to 1024");
    if (o.seed) s.seed = *o.seed;
    return faults.empty();
}

// Relies on the order made by Read. Three skills give index 1, the true middle; four also give
// index 1, the lower of the two middle ones. The result is thus a skill that was played, except
// for the 0.7 of an empty list.
float BalanceSettings::MiddleSkill() const {
    return skills.empty() ? 0.7f : skills[(skills.size() - 1) / 2];
}

}  // namespace tw
