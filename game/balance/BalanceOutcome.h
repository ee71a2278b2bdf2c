#pragma once

#include <optional>
#include <string>

#include "game/balance/BalanceJob.h"

namespace tw {

// What one attempt came to: whether the level was cleared without a continue, or at all
// within the continues a player would take, and what it cost and paid.
struct BalanceOutcome {
    BalanceJob job;
    bool bonus = false;     // the level opens with a bonus round
    bool cleared = false;   // won with no continue
    bool finished = false;  // won, continues included
    int continues = 0;
    int throws = 0;  // in the waves, not in the bonus round
    int waves = 0;   // waves cleared
    int misses = 0;
    float seconds = 0;  // from the level's start to its win (or to giving up)
    int coins = 0;
    int diamonds = 0;

    // The worker's result line: the job's fields, then the outcome's.
    std::string ToLine() const;
    static std::optional<BalanceOutcome> FromLine(const std::string& line);
};

}  // namespace tw
