#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/FakeInt.h"

namespace engine {
class Random;
}

namespace tw {

// One row of the challenge ranking: a simulated rival that grows hour by hour, or the player.
class ChallengeToptenPlayer {
  public:
    static constexpr std::size_t kMaxNameLength = 16;  // characters, not bytes

    std::string name;
    std::vector<int> weapons;
    FakeInt score;
    float b = 1;
    bool more = false;
    bool me = false;

    // "name|1,5,23|120|0.75|0", the stored form of a rival.
    std::string ToRowString() const;
    // Nothing when the text has not five fields or a number does not read.
    static std::optional<ChallengeToptenPlayer> FromRowString(std::string_view text);

    // One simulated hour of growth for this rival, then a new weapon when the score outgrew
    // the hand. maxWeaponId bounds the ids a strong rival may gain.
    void UpdateScore(engine::Random& random);
    void CheckScoreBiggerThanWeapon(engine::Random& random);
    int GetStartScore(engine::Random& random) const;
    void SulffeWeapons(engine::Random& random);
    bool HoldsWeapon(int id) const;

    // Printable characters only (control characters, a stray byte or the row separator "|"
    // are dropped), at most kMaxNameLength of them, outer spaces trimmed.
    static std::string SanitizeName(std::string_view text);
};

}  // namespace tw
