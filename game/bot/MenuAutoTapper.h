#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace tw {

// For --autoplay: taps the main menu's free area, as a player would, a moment after the menu
// shows; the play bot takes over from there.
class MenuAutoTapper : public engine::Component {
  public:
    // Reference pixels (1080×1920, origin top left), clear of every button.
    engine::Vector2 tapAt{540, 1100};
    float delay = 1;
    // While any other bot still has work on the menu, the tap waits.
    std::vector<std::function<bool()>> waitWhile;
    // Another bot that wants this showing of the menu for itself (none by default).
    static inline std::function<bool()> holdOff;

    // Adds the tapper to the main menu's object when the command line asks for the bot.
    static MenuAutoTapper* AttachIfRequested(engine::GameObject& menu);

    void OnEnable() override;
    void Update() override;

  private:
    float shown_ = 0;
};

}  // namespace tw
