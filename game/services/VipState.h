#pragma once

#include <functional>

namespace tw {

// Whether the player is VIP (no interstitial ads): the screens, which hold it, set the reading
// at start-up. Unset, the player is not VIP.
class VipState {
  public:
    static inline std::function<bool()> isVip;

    static bool Vip() { return isVip && isVip(); }
};

}  // namespace tw
