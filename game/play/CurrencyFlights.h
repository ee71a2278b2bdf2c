#pragma once

#include <functional>

#include "engine/core/Vector3.h"

namespace tw {

// Where play sends the coins and diamonds it pays, to fly into the currency panel: the screens
// set it at start-up (play sits below them). Unset, as in play without the menus, nothing flies.
class CurrencyFlights {
  public:
    using Flight = std::function<void(int count, const engine::Vector3& from)>;
    static inline Flight coins;
    static inline Flight diamonds;
};

}  // namespace tw
