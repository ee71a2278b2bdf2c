#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tw {

// Sits on a text label and fills it with the translation of its key while it is visible.
class LangLabelHelper : public engine::Component {
  public:
    std::string key;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tw
