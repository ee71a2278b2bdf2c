#pragma once

namespace tw {

// Which rewarded ad of the weapon menu is running.
enum class WEAPON_AD_TYPE { COIN = 1, DIAMOND = 2, KNIFE = 3 };

}  // namespace tw
