#pragma once

#include "engine/core/Component.h"

namespace tw {

// Shows the sign-in calendar once at the start of a run, over the main menu, while today's
// gift is still waiting (the panel switcher's isFirstOpenSinginMenu marks that showing).
class UISignInFirstShow : public engine::Component {
  public:
    void Start() override;
};

}  // namespace tw
