#include "game/rewards/RegisterRewardComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/UIAchievementScrollViewItemAnimation.h"
#include "game/rewards/UIAchimentMenuButtonEvent.h"
#include "game/rewards/UINewAchimentMenu.h"

namespace tw {

void RegisterRewardComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    using A = UIAchimentMenuButtonEvent;
    r.Add<A>("UIAchimentMenuButtonEvent")
        .Field("achimentRowObj", &A::achimentRowObj)
        .Field("achimentRowMineObj", &A::achimentRowMineObj)
        .Field("achimentArray", &A::achimentArray)
        .Handler("GetButtonEvent", &A::GetButtonEvent)
        .Handler("GobackButtonEvent", &A::GobackButtonEvent)
        .Handler("OnClickAllTab", &A::OnClickAllTab)
        .Handler("OnClickMineTab", &A::OnClickMineTab)
        .Handler("OnClickMineRow", &A::OnClickMineRow);
    r.Add<UIAchievementScrollViewItemAnimation>("UIAchievementScrollViewItemAnimation");
    r.Add<UINewAchimentMenu>("UINewAchimentMenu")
        .Field("newAchimentMenuContent", &UINewAchimentMenu::newAchimentMenuContent)
        .Field("newAchimentObj", &UINewAchimentMenu::newAchimentObj)
        .Handler("GetTheGameNewAchimet", &UINewAchimentMenu::GetTheGameNewAchimet);
}

}  // namespace tw
