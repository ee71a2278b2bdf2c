#pragma once

#include "engine/core/Color.h"

namespace tw {

// Colour and font size of the floating "+N" score label by the throw's combo.
class ScoreHelper {
  public:
    static engine::Color GetColor(int combo);
    static int GetFontSize(int combo);
};

}  // namespace tw
