/*
 * Decides at start whether the sign-in calendar opens over the main menu, and clears the
 * first-showing flag when it does not.
 */
#include "game/rewards/UISignInFirstShow.h"

#include "engine/core/GameObject.h"
#include "game/rewards/UISIngInMenu.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"

namespace tw {

void UISignInFirstShow::Start() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps || !ps->isFirstOpenSinginMenu) return;
    engine::GameObject* menu = ps->Panel(UITool::MainMenuPanel);
    if (!UISIngInMenu::GiftWaiting() || !menu || !menu->ActiveSelf()) {
        // The flag stays set only when the switch to the calendar succeeded.
        ps->isFirstOpenSinginMenu = false;
        return;
    }
    if (!ps->PanelSwitch(UITool::MainMenuPanel, UITool::SingInMenuPanel, UIAnEnum::nll))
        ps->isFirstOpenSinginMenu = false;
}

}  // namespace tw
