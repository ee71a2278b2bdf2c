/*
 * Writes a job as one line of text, reads it back with checks, and derives a repeatable seed for
 * each job.
 */
#include "game/balance/BalanceJob.h"

#include <iomanip>
#include <sstream>

namespace tw {

namespace {
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

std::string BalanceJob::ToLine() const {
    std::ostringstream out;
    out << level << ' ' << std::setprecision(6) << skill << ' ' << weapon << ' ' << run << ' '
        << seed;
    return out.str();
}

std::optional<BalanceJob> BalanceJob::FromLine(const std::string& line) {
    std::istringstream in(line);
    BalanceJob j;
    if (!(in >> j.level >> j.skill >> j.weapon >> j.run >> j.seed)) return std::nullopt;
    std::string rest;
    // A further token after the seed means the line is not a job, so it is rejected like an
    // out-of-range level or skill.
    if (in >> rest || j.level < 1 || j.skill < 0 || j.skill > 1) return std::nullopt;
    return j;
}

std::uint64_t BalanceJob::SeedFor(std::uint64_t runSeed, int level, int skillIndex, int weapon,
                                  int run) {
    std::uint64_t h = Mix(runSeed);
    // Each value is mixed into the hash of those before it, so swapping two fields, such as level
    // 2 weapon 1 for level 1 weapon 2, changes the input of the chain.
    for (int v : {level, skillIndex, weapon, run}) h = Mix(h ^ static_cast<std::uint64_t>(v));
    return h;
}

}  // namespace tw
