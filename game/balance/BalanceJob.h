#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw {

// One attempt the balance simulator asks a worker to play: a level from its start, with a
// weapon, by the bot at a skill, from a seed of its own.
struct BalanceJob {
    int level = 1;
    float skill = 0.7f;
    int weapon = 1;
    int run = 0;
    std::uint64_t seed = 0;

    // "level skill weapon run seed", the worker's job-file line.
    std::string ToLine() const;
    static std::optional<BalanceJob> FromLine(const std::string& line);
    // A seed that depends on every field and on the run's seed alone.
    static std::uint64_t SeedFor(std::uint64_t runSeed, int level, int skillIndex, int weapon,
                                 int run);
};

}  // namespace tw
