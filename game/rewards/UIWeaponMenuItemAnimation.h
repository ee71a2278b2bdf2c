#pragma once

#include "engine/core/Component.h"

namespace tw {

// Pops the weapon tiles in as a diagonal wave over the four-column sheets whenever the pager
// shows.
class UIWeaponMenuItemAnimation : public engine::Component {
  public:
    static constexpr int kColumns = 4;

    // Seconds before tile k of a sheet starts to grow.
    static float Delay(int k);

    void OnEnable() override;
};

}  // namespace tw
