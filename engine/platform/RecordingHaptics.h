#pragma once

#include "engine/platform/Haptics.h"

namespace engine {

// Haptics that only count the calls, for tests.
class RecordingHaptics : public Haptics {
  public:
    void LightImpact() override { ++lightImpacts; }
    int LightImpactCount() const { return lightImpacts; }

  private:
    int lightImpacts = 0;
};

}  // namespace engine
