#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace tw {

class UIAchimentMenuButtonEvent;

// The notice after a level that reached new achievement tiers: one row per group, all
// collected with one button, then on to the defeat screen or the next level.
class UINewAchimentMenu : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> newAchimentMenuContent;
    engine::Ref<engine::GameObject> newAchimentObj;
    std::vector<engine::Ref<engine::GameObject>> rows;

    // The collect button.
    void GetTheGameNewAchimet();

    void OnEnable() override;
    void OnDisable() override;

  private:
    static UIAchimentMenuButtonEvent* Board();
    engine::GameObject* Row(size_t k);
    void DrawRow(engine::GameObject& row, int group, size_t k);
    bool collected_ = false;
};

}  // namespace tw
