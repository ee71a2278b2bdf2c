#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIImage;
}

namespace tw {

// The screen flash and miss sign shown on every counted miss.
class GameUI : public engine::Component {
  public:
    engine::Ref<engine::UIImage> imageDead;
    engine::Ref<engine::UIImage> imageMiss;

    void ShowDead();
};

}  // namespace tw
