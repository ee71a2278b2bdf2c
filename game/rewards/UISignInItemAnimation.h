#pragma once

#include "engine/core/Component.h"

namespace tw {

// Pops the sign-in calendar's day blocks in one after another each time they show, then the
// tripling button, and fades the collect button's caption in.
class UISignInItemAnimation : public engine::Component {
  public:
    static constexpr float kFirstDelay = 0.2f;
    static constexpr float kStep = 0.06f;
    static constexpr float kPopTime = 0.3f;

    void OnEnable() override;
};

}  // namespace tw
