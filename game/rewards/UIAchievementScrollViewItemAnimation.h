#pragma once

#include "engine/core/Component.h"

namespace tw {

// Pops the rows of an achievement list in, one after another, each time the list shows.
class UIAchievementScrollViewItemAnimation : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace tw
