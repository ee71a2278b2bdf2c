#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades, locks or lets clicks through a whole UI subtree at once.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
