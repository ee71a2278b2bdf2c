#pragma once

namespace engine {

// Short vibrations.
class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void LightImpact() = 0;
};

}  // namespace engine
