#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

class ChallengeUIManager;

// Common base of the challenge screens: the way back to their manager.
class ChallengeUIBase : public engine::Component {
  public:
    engine::Ref<ChallengeUIManager> uiManager;
};

}  // namespace tw
