#pragma once

#include "game/rewards/DividerTurn.h"

namespace tw {

// A divider line of the juice wheel.
class JuiceTurn : public DividerTurn<JuiceTurn> {};

}  // namespace tw
