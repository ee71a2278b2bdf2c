#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/OptionTable.h"

namespace engine {
struct AppOptions;
}

namespace tw {

// What a --balance run was asked for, read from the command line with the defaults filled in.
struct BalanceSettings {
    int runs = 10;  // attempts per level, skill and weapon
    std::vector<float> skills{0.5f, 0.7f, 0.9f};
    std::string outDir = "balance";
    std::uint64_t seed = 1;
    // First and last level played; 0 for the default: every fixed level and three turns of
    // the loop.
    int firstLevel = 1, lastLevel = 0;
    // Empty: the default weapon and the first weapon with a skill on each of the first three
    // shop sheets.
    std::vector<int> weapons;
    int workers = 0;  // worker processes at once; 0: one per core

    static constexpr int kLoopTurns = 3;

    // The simulator's flags, for the command line and --help.
    static engine::OptionTable Table();
    // False with one line per fault (bad numbers, values out of range).
    static bool Read(const engine::AppOptions& options, BalanceSettings& out,
                     std::vector<std::string>& faults);
    // The skill the curve is judged at: the middle of the list.
    float MiddleSkill() const;
};

}  // namespace tw
