#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "game/balance/BalanceSettings.h"

namespace tw {

// balance.txt beside balance.csv: what the run was asked for and a fingerprint of the data it
// played, so a table kept with the data can tell when the data has moved on without it.
struct BalanceRecord {
    BalanceSettings settings;
    std::string fingerprint;

    void Write(std::ostream& out) const;
    static std::optional<BalanceRecord> Read(std::istream& in, std::string& error);

    // A hash of everything a level's difficulty is read from: the level list, every piece
    // template it names, and the fruit, skill, weapon and game settings tables.
    static std::string DataFingerprint();
};

}  // namespace tw
