#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"

namespace engine {
class Text;
class Slider;
}  // namespace engine

namespace tw {

// The level label and the level's progress bar above the board.
class UILevel : public engine::Component {
  public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> LevelProgressSlider;

    // "Level 7" in the current language.
    void ShowLevel(int num);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnLevelProgressChange(const EventArg& progress);
};

}  // namespace tw
