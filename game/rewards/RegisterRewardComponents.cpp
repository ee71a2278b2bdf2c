/*
 * Registers five panel components and one list animation with the shared component registry,
 * giving each type a text name. Each chain then pairs more names with member pointers, fields for
 * data and handlers for methods. The quoted names are separate from the C++ identifiers, so
 * renaming a member must leave its string as it is or the data that uses the name no longer
 * matches.
 */
#include "game/rewards/RegisterRewardComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/UIAchievementScrollViewItemAnimation.h"
#include "game/rewards/UIAchimentMenuButtonEvent.h"
#include "game/rewards/UINewAchimentMenu.h"
#include "game/rewards/UIRateUs.h"
#include "game/rewards/UISettingMenuButtonEvent.h"
#include "game/rewards/UIVIPMenuButtonEvent.h"

namespace tw {

void RegisterRewardComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    using A = UIAchimentMenuButtonEvent;
    // GetButtonEvent and OnClickMineRow are also attached in code, by listeners the menu adds to
    // the rows it creates. Their entries here make the same methods reachable by name.
    r.Add<A>("UIAchimentMenuButtonEvent")
        .Field("achimentRowObj", &A::achimentRowObj)
        .Field("achimentRowMineObj", &A::achimentRowMineObj)
        .Field("achimentArray", &A::achimentArray)
        .Handler("GetButtonEvent", &A::GetButtonEvent)
        .Handler("GobackButtonEvent", &A::GobackButtonEvent)
        .Handler("OnClickAllTab", &A::OnClickAllTab)
        .Handler("OnClickMineTab", &A::OnClickMineTab)
        .Handler("OnClickMineRow", &A::OnClickMineRow);
    // Registered by name alone, as it exposes no fields. The achievement menu also adds this
    // component itself to list views that lack it.
    r.Add<UIAchievementScrollViewItemAnimation>("UIAchievementScrollViewItemAnimation");
    r.Add<UINewAchimentMenu>("UINewAchimentMenu")
        .Field("newAchimentMenuContent", &UINewAchimentMenu::newAchimentMenuContent)
        .Field("newAchimentObj", &UINewAchimentMenu::newAchimentObj)
        .Handler("GetTheGameNewAchimet", &UINewAchimentMenu::GetTheGameNewAchimet);
    using S = UISettingMenuButtonEvent;
    r.Add<S>("UISettingMenuButtonEvent")
        .Field("soundImage", &S::soundImage)
        .Field("vibrationImage", &S::vibrationImage)
        .Handler("SoundButtonEvent", &S::SoundButtonEvent)
        .Handler("VibrationButtonEvent", &S::VibrationButtonEvent)
        .Handler("CloseButtonEvent", &S::CloseButtonEvent);
    using V = UIVIPMenuButtonEvent;
    // CloseButtonEvent is also a handler name of the settings panel; each entry is added through
    // its own type's builder and points to that type's method.
    r.Add<V>("UIVIPMenuButtonEvent")
        .Handler("BuyButtonEvent", &V::BuyButtonEvent)
        .Handler("CloseButtonEvent", &V::CloseButtonEvent);
    r.Add<UIRateUs>("UIRateUs")
        .Field("stars", &UIRateUs::stars)
        .Field("animations", &UIRateUs::animations)
        .Field("btnThanks", &UIRateUs::btnThanks)
        .Field("textThanks", &UIRateUs::textThanks)
        .Field("btnTate", &UIRateUs::btnTate)
        .Handler("OnClickStar", &UIRateUs::OnClickStar)
        .Handler("OnClickRate", &UIRateUs::OnClickRate)
        .Handler("OnClickThanks", &UIRateUs::OnClickThanks);
}

}  // namespace tw
