#pragma once

namespace tw {

// The two ways to play that share the board: levels, or endless challenge waves.
enum class GAME_MODE : int {
    NORMAL = 1,
    CHALLENGE = 2,
};

}  // namespace tw
