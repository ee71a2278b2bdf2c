#pragma once

#include "engine/core/Component.h"

namespace tw {

// Keeps the continue offer's give-up button out of reach for its first two seconds, its
// label fading in, so that a hurried tap does not throw the continue away.
class UIContinueGameAnimation : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace tw
