#pragma once

#include "engine/core/Component.h"

namespace tw {

// The defeat screen's entrance: its parts pop in one after another and the reward button
// keeps bubbling.
class UIDefeatedAnimation : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace tw
