#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/balance/BalanceJob.h"
#include "game/balance/BalanceSettings.h"

namespace engine {
class Application;
}

namespace tw {

// The --balance run: lists the attempts, has them played by worker copies of this program
// (one per core, each with its own world and data folder: the game's services are one per
// process), shows progress with the time left, and writes balance.csv and balance.png.
class BalanceRunner {
  public:
    // Runs everything; the program's exit code (2 for bad flags, 1 when a worker or a file
    // failed).
    static int Run(engine::Application& app);

    // The levels of the shipped list the default run plays (every fixed level and a few turns
    // of the loop): the last level number, 0 when the list has no loop part.
    static int DefaultLastLevel();
    // The weapons of the default run: weapon 1 and the first weapon with a skill of each of the
    // first three shop sheets.
    static std::vector<int> DefaultWeapons();
    // Every attempt, grouped by level and weapon: one group per worker start, so the groups,
    // and hence the results, do not depend on how many cores play them.
    static std::vector<std::vector<BalanceJob>> PlanJobs(const BalanceSettings& settings);
};

}  // namespace tw
