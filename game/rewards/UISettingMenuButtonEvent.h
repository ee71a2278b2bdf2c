#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tw {

// The settings panel: the sound and vibration switches, each with a marker shown while off.
class UISettingMenuButtonEvent : public engine::Component {
  public:
    engine::Ref<engine::GameObject> soundImage;      // shown while sound is muted
    engine::Ref<engine::GameObject> vibrationImage;  // shown while vibration is off

    void SoundButtonEvent();
    void VibrationButtonEvent();
    void CloseButtonEvent();

    void Awake() override;
    void OnEnable() override;

  private:
    void Refresh();
};

}  // namespace tw
