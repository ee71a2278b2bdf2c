#pragma once

namespace tw {

// Which praise table a piece-clearing cut draws from.
enum class FINAL_CUT_TYPE : int {
    ONE = 0,
    MULTI = 1,
    ALL = 2,
};

}  // namespace tw
