#pragma once

namespace tw {

// Weapon sheets of the shop; a weapon's type and a catalogue row's id are these values.
enum class WEAPON_CATALOG : int {
    NORMAL = 1,
    RARE = 2,
    LEGEND = 3,
    JUICE = 4,
    AD = 5,
    SIGNIN = 6,
    PACKAGE = 7,
};

}  // namespace tw
