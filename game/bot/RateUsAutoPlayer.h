#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tw {

// For --autoplay: declines the rating prompt once its decline button answers, and holds the
// main menu's tap while the prompt shows.
class RateUsAutoPlayer : public engine::Component {
  public:
    // Adds the bot to the prompt's object when the command line asks for autoplay.
    static RateUsAutoPlayer* AttachIfRequested(engine::GameObject& prompt);

    void OnEnable() override;
    void Update() override;

  private:
    void HookMenuTapper();
    static constexpr float kRetry = 2;
    float shown_ = 0;
    bool tapped_ = false;
    bool hooked_ = false;
};

}  // namespace tw
