/*
 * Writes an outcome as the job's line followed by its results, and reads it back in the same
 * order.
 */
#include "game/balance/BalanceOutcome.h"

#include <iomanip>
#include <sstream>

namespace tw {

std::string BalanceOutcome::ToLine() const {
    std::ostringstream out;
    // The flags are written as 0 or 1, the only numbers that reading a bool accepts.
    out << job.ToLine() << ' ' << bonus << ' ' << cleared << ' ' << finished << ' ' << continues
        << ' ' << throws << ' ' << waves << ' ' << misses << ' ' << std::fixed
        << std::setprecision(3) << seconds << ' ' << coins << ' ' << diamonds;
    return out.str();
}

std::optional<BalanceOutcome> BalanceOutcome::FromLine(const std::string& line) {
    std::istringstream in(line);
    BalanceOutcome o;
    // The five tokens match the five fields of BalanceJob::ToLine; rejoining them lets BalanceJob
    // apply its own checks. A field added there must be counted here.
    std::string jobPart[5];
    for (auto& p : jobPart)
        if (!(in >> p)) return std::nullopt;
    auto job = BalanceJob::FromLine(jobPart[0] + ' ' + jobPart[1] + ' ' + jobPart[2] + ' ' +
                                    jobPart[3] + ' ' + jobPart[4]);
    if (!job) return std::nullopt;
    o.job = *job;
    if (!(in >> o.bonus >> o.cleared >> o.finished >> o.continues >> o.throws >> o.waves >>
          o.misses >> o.seconds >> o.coins >> o.diamonds))
        return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    return o;
}

}  // namespace tw
