#pragma once

#include "engine/platform/Haptics.h"

namespace engine {

// Haptics on the desktop, which cannot vibrate: each impact is logged.
class DesktopHaptics : public Haptics {
  public:
    void LightImpact() override;
};

}  // namespace engine
