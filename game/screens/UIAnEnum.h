#pragma once

namespace tw {

// How a panel switch looks: a fade through the overlay, or at once (flick and nll alike).
enum class UIAnEnum : int { fade = 0, flick = 1, nll = 2 };

}  // namespace tw
