#pragma once

#include <string>

#include "game/data/AchievementConfig.h"

namespace engine {
class GameObject;
}

namespace tw {

// Puts an achievement title on a title widget: the badge picture, the translated name in the
// title's colour on child 0, the new mark and the description where the widget has them.
class AchievementTitle {
  public:
    static constexpr const char* kRowTag = "Achiment";

    static void Show(engine::GameObject& widget, const AchievementConfig& title, bool isNew);
    static std::string Translate(const std::string& key);
    static std::string Sprite(int id) { return "cj_" + std::to_string(id); }
};

}  // namespace tw
