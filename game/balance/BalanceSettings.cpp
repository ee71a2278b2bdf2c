#include "game/balance/BalanceSettings.h"

#include <algorithm>
#include <sstream>

#include "engine/render/AppOptions.h"

namespace tw {

namespace {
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

bool ReadInt(const std::string& text, int& out) {
    std::istringstream in(text);
    std::string rest;
    return static_cast<bool>(in >> out) && !(in >> rest);
}
}  // namespace

bool BalanceSettings::Read(const engine::AppOptions& o, BalanceSettings& s,
                           std::vector<std::string>& faults) {
    if (!o.Extra("balance").empty())
        faults.push_back("--balance takes no value, not '" + o.Extra("balance") + "'");
    if (o.Has("balance-runs") &&
        (!ReadInt(o.Extra("balance-runs"), s.runs) || s.runs < 1 || s.runs > 100000))
        faults.push_back("--balance-runs needs a whole number from 1 to 100000, not '" +
                         o.Extra("balance-runs") + "'");
    if (o.Has("balance-skills")) {
        if (!ReadList(o.Extra("balance-skills"), s.skills) ||
            std::any_of(s.skills.begin(), s.skills.end(),
                        [](float v) { return !(v > 0 && v <= 1); }))
            faults.push_back(
                "--balance-skills needs skills above 0 and at most 1, comma "
                "separated ('0.5,0.7,0.9'), not '" +
                o.Extra("balance-skills") + "'");
        std::sort(s.skills.begin(), s.skills.end());
        s.skills.erase(std::unique(s.skills.begin(), s.skills.end()), s.skills.end());
    }
    if (o.Has("balance-out")) {
        s.outDir = o.Extra("balance-out");
        if (s.outDir.empty()) faults.push_back("--balance-out needs a folder");
    }
    if (o.Has("balance-levels")) {
        const std::string text = o.Extra("balance-levels");
        const auto dash = text.find('-');
        bool ok = dash != std::string::npos ? ReadInt(text.substr(0, dash), s.firstLevel) &&
                                                  ReadInt(text.substr(dash + 1), s.lastLevel)
                                            : ReadInt(text, s.firstLevel);
        if (dash == std::string::npos) s.lastLevel = s.firstLevel;
        if (!ok || s.firstLevel < 1 || s.lastLevel < s.firstLevel)
            faults.push_back("--balance-levels needs FIRST-LAST or one level ('1-20'), not '" +
                             text + "'");
    }
    if (o.Has("balance-weapons") &&
        (!ReadList(o.Extra("balance-weapons"), s.weapons) ||
         std::any_of(s.weapons.begin(), s.weapons.end(), [](int w) { return w < 1; })))
        faults.push_back("--balance-weapons needs weapon ids, comma separated ('1,4'), not '" +
                         o.Extra("balance-weapons") + "'");
    if (o.Has("balance-workers") &&
        (!ReadInt(o.Extra("balance-workers"), s.workers) || s.workers < 1 || s.workers > 1024))
        faults.push_back("--balance-workers needs a whole number from 1 to 1024, not '" +
                         o.Extra("balance-workers") + "'");
    if (o.seed) s.seed = *o.seed;
    return faults.empty();
}

float BalanceSettings::MiddleSkill() const {
    return skills.empty() ? 0.7f : skills[(skills.size() - 1) / 2];
}

}  // namespace tw
