#pragma once

namespace tw {

// Kinds of haptic feedback.
enum class VIBRATE_TYPE : int { FRUIT_CUT = 0 };

}  // namespace tw
