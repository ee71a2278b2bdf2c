#pragma once

namespace tw {

// The state of play; only START accepts taps and counts misses.
enum class GAME_STATUS : int {
    WAIT_TO_START = 0,
    START = 1,
    WAIT_PIECE_CHANGE = 2,
    FAIL = 3,
    WIN = 4,
    PAUSED = 5,
};

}  // namespace tw
