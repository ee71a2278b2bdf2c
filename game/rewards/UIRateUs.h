#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tw {

// The rating prompt: five stars; four or five open the game's store page, and any answer
// closes the prompt for good.
class UIRateUs : public engine::Component {
  public:
    static constexpr const char* kStorePage = "market://details?id=com.tarnwicks.Zestorama";
    // Seconds before the decline button answers, and when its label starts to fade in.
    static constexpr float kThanksDelay = 3;
    static constexpr float kThanksFadeDelay = 2;

    std::vector<engine::Ref<engine::GameObject>> stars;       // filled stars, each in its slot
    std::vector<engine::Ref<engine::GameObject>> animations;  // hints hidden once a star is chosen
    engine::Ref<engine::Button> btnThanks;
    engine::Ref<engine::Text> textThanks;
    engine::Ref<engine::GameObject> btnTate;
    int rate = -1;

    // id is the star's index, "0" to "4".
    void OnClickStar(const std::string& id);
    void OnClickRate();
    void OnClickThanks();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Answer();
    std::vector<engine::Tween> timers_;
};

}  // namespace tw
