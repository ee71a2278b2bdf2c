#pragma once

namespace tw {

// Kind of an assembled level: the row code that closed it (a looped level whose rows run into a
// bonus marker ends as BONUS; one that never closed stays NONE).
enum class LEVEL_TYPE : int {
    NONE = 0,
    NORMAL = 1,
    BONUS = 2,
};

}  // namespace tw
