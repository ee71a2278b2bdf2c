#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tw {

// Holds the free-weapon hint and its tutorial pointer, kept out of sight.
class FreeGetWeaponEvent : public engine::Component {
  public:
    engine::Ref<engine::GameObject> tutorial;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void HideAll();
    engine::Ref<engine::GameObject> hint_;
    engine::Ref<engine::GameObject> image_;
};

}  // namespace tw
