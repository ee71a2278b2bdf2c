#pragma once

#include "engine/core/Component.h"

namespace tw {

// Gives a rewarded-ad button of the weapon menu its ready look.
class WeaponADBtnState : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace tw
