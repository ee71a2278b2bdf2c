#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tw {

// Sits on an image or sprite of lettering drawn as art and shows the current language's
// lettering of it when there is one.
class LangSpriteHelper : public engine::Component {
  public:
    void Awake() override;

  private:
    std::string base_;  // the English lettering the scene names
};

}  // namespace tw
