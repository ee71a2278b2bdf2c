/*
 * Registers the sign-in menu with its fields and handlers, and two further components by name
 * alone, in the shared component registry.
 */
#include "game/rewards/RegisterSignInComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/rewards/UISIngInMenu.h"
#include "game/rewards/UISignInFirstShow.h"
#include "game/rewards/UISignInItemAnimation.h"

namespace tw {

void RegisterSignInComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // The quoted names, including their unusual spelling, are the lookup keys, so a renamed member
    // needs a new pointer here but the same string.
    r.Add<UISIngInMenu>("UISIngInMenu")
        .Field("SingWeaponPanel", &UISIngInMenu::SingWeaponPanel)
        .Field("Day7HintOriginPos", &UISIngInMenu::Day7HintOriginPos)
        .Handler("GetButtonEvent", &UISIngInMenu::GetButtonEvent)
        .Handler("DoubleAwardButtonEvent", &UISIngInMenu::DoubleAwardButtonEvent)
        .Handler("TripleVIPAward", &UISIngInMenu::TripleVIPAward);
    r.Add<UISignInItemAnimation>("UISignInItemAnimation");
    r.Add<UISignInFirstShow>("UISignInFirstShow");
}

}  // namespace tw
