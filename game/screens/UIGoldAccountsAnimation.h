#pragma once

#include "engine/core/Component.h"

namespace tw {

// The coin account's entrance: its parts pop in one after another, the decline button only
// becoming pressable once its label has faded in.
class UIGoldAccountsAnimation : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace tw
