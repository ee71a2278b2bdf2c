#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace tw {

class UIPanelSwitch;

// Esc on the desktop and the phone's back key: one step back from the panel on top, as its own
// back or close button would go (pause during play, resume from the pause card), else along the
// link the panel switcher recorded when it was opened, else to the main menu for a screen the
// main menu opened. On the main menu, during a fade and under an ad it does nothing.
class UIBackKey : public engine::Component {
  public:
    // The buttons that mean "back" on a panel, by path below it, in the order they are tried.
    static constexpr const char* kBackButtons[] = {"GetWeaponImage/GoBackButton",
                                                   "GoBackHint/BGImage/ResumeButton",
                                                   "GoBackButton",
                                                   "BackButton",
                                                   "CloseButton",
                                                   "CloseBtn",
                                                   "NoThankButton",
                                                   "RefuseLifeButton",
                                                   "HomeButton"};

    // The key's step for the panel on top; false when it does nothing.
    static bool GoBack();
    // The visible panel the player sees on top; null when none.
    static engine::GameObject* TopPanel(const UIPanelSwitch& ps);

    void Update() override;
};

}  // namespace tw
