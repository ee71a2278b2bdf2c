#pragma once

#include "game/rewards/DividerTurn.h"

namespace tw {

// A divider line of the daily wheel.
class DailyTurn : public DividerTurn<DailyTurn> {};

}  // namespace tw
