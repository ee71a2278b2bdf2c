/*
 * Ties the names used in scene data to the C++ result screens. One function adds a series of
 * component types to the shared registry and, where a type needs it, chains Field entries, which
 * pair a name with a data member, and Handler entries, which pair a name with a method. A type
 * with neither is known by its name alone. The names are plain strings that the compiler cannot
 * check against the members beside them, so renaming a member in C++ leaves its registered name as
 * it was.
 */
#include "game/screens/RegisterResultComponents.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpenCloseAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/rewards/LocalNotification.h"
#include "game/rewards/UIPigBank.h"
#include "game/screens/UIContinueGameAnimation.h"
#include "game/screens/UIContinuedLifeMenuButtonEvent.h"
#include "game/screens/UIDefeatedAnimation.h"
#include "game/screens/UIDefeatedMenuButtonEvent.h"
#include "game/screens/UIGoldAccountMenu.h"
#include "game/screens/UIGoldAccountsAnimation.h"
#include "game/screens/UISucceedMenu.h"
#include "game/services/AdComp.h"

namespace tw {

// Touches nothing but the registry, so no manager, panel or save has to exist when it is called.
void RegisterResultComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // The two curves are fields because OnEnable hands them to SetEase: ConBtnAniCurve for the
    // continue button's endless pulse, CDAniCurve for the swell of each countdown second. The
    // panel's object references are absent here because Awake finds them by child name.
    r.Add<UIContinuedLifeMenuButtonEvent>("UIContinuedLifeMenuButtonEvent")
        .Field("ConBtnAniCurve", &UIContinuedLifeMenuButtonEvent::ConBtnAniCurve)
        .Field("CDAniCurve", &UIContinuedLifeMenuButtonEvent::CDAniCurve)
        .Handler("ReceiveLifeButtonEvent", &UIContinuedLifeMenuButtonEvent::ReceiveLifeButtonEvent)
        .Handler("VipReceiveLiftBtnEvent", &UIContinuedLifeMenuButtonEvent::VipReceiveLiftBtnEvent)
        .Handler("RefuseLifeButtonEvent", &UIContinuedLifeMenuButtonEvent::RefuseLifeButtonEvent);
    // Has no fields because it looks up RefuseLifeButton itself. The continue panel's Awake also
    // adds one when its object has none.
    r.Add<UIContinueGameAnimation>("UIContinueGameAnimation");
    // TryWeapon draws from lockList, whose entries are weapon ids, and qx is the easing of the
    // new-best stamp. GoBackBtnEvent just forwards to GoBackMainMenu, so those two names do the
    // same. GoBackGameMenu is also called from GrantReward, so a change to it reaches the weapon
    // loan too.
    r.Add<UIDefeatedMenuButtonEvent>("UIDefeatedMenuButtonEvent")
        .Field("lockList", &UIDefeatedMenuButtonEvent::lockList)
        .Field("qx", &UIDefeatedMenuButtonEvent::qx)
        .Handler("ReplaysButtonEvent", &UIDefeatedMenuButtonEvent::ReplaysButtonEvent)
        .Handler("GoBackBtnEvent", &UIDefeatedMenuButtonEvent::GoBackBtnEvent)
        .Handler("GoBackMainMenu", &UIDefeatedMenuButtonEvent::GoBackMainMenu)
        .Handler("GoBackGameMenu", &UIDefeatedMenuButtonEvent::GoBackGameMenu)
        .Handler("VideoButtonEvent", &UIDefeatedMenuButtonEvent::VideoButtonEvent)
        .Handler("WeaponMenuSwitch", &UIDefeatedMenuButtonEvent::WeaponMenuSwitch)
        .Handler("ShareBtnEvent", &UIDefeatedMenuButtonEvent::ShareBtnEvent)
        .Handler("TryWeapon", &UIDefeatedMenuButtonEvent::TryWeapon)
        .Handler("ShowLotteryHint", &UIDefeatedMenuButtonEvent::ShowLotteryHint);
    // Takes no scene values: its part names and delays are compiled in, and the defeat panel's
    // Awake adds it when missing.
    r.Add<UIDefeatedAnimation>("UIDefeatedAnimation");
    r.Add<UISucceedMenu>("UISucceedMenu")
        .Field("imageList", &UISucceedMenu::imageList)
        .Field("juiceEts", &UISucceedMenu::juiceEts)
        .Field("ets", &UISucceedMenu::ets)
        .Field("SucceedAC", &UISucceedMenu::SucceedAC)
        .Field("IntervalNum", &UISucceedMenu::IntervalNum)
        .Handler("NextButtonEvent", &UISucceedMenu::NextButtonEvent)
        .Handler("EndPlayAni", &UISucceedMenu::EndPlayAni)
        .Handler("SwitchTryWeaponMenu", &UISucceedMenu::SwitchTryWeaponMenu);
    r.Add<UIGoldAccountMenu>("UIGoldAccountMenu")
        .Field("juiceImage", &UIGoldAccountMenu::juiceImage)
        .Handler("TripleBtnEvent", &UIGoldAccountMenu::TripleBtnEvent)
        .Handler("NoThankBtnEvent", &UIGoldAccountMenu::NoThankBtnEvent);
    r.Add<UIGoldAccountsAnimation>("UIGoldAccountsAnimation");
    r.Add<UIPigBank>("UIPigBank")
        .Field("bankText", &UIPigBank::bankText)
        .Field("btnCollect", &UIPigBank::btnCollect)
        .Field("btnMain", &UIPigBank::btnMain)
        .Field("mainPanel", &UIPigBank::mainPanel)
        .Field("mainPanelAnimations", &UIPigBank::mainPanelAnimations)
        .Field("tipInGame", &UIPigBank::tipInGame)
        .Field("defeatBankText", &UIPigBank::defeatBankText)
        .Field("defeatPanel", &UIPigBank::defeatPanel)
        .Field("btnDefeatCollect", &UIPigBank::btnDefeatCollect)
        .Field("plate", &UIPigBank::plate)
        .Field("more", &UIPigBank::more)
        .Field("pig", &UIPigBank::pig)
        .Field("bigPig", &UIPigBank::bigPig)
        .Field("diamond", &UIPigBank::diamond)
        .Field("tipText", &UIPigBank::tipText)
        .Field("tipInGameText", &UIPigBank::tipInGameText)
        .Field("enable", &UIPigBank::enable)
        .Handler("OnClickMainBtn", &UIPigBank::OnClickMainBtn)
        .Handler("OnClickCollect", &UIPigBank::OnClickCollect)
        .Handler("OnClickMainClose", &UIPigBank::OnClickMainClose)
        .Handler("OnClickDefeatCollect", &UIPigBank::OnClickDefeatCollect)
        .Handler("OnClickDefeatPanelClose", &UIPigBank::OnClickDefeatPanelClose);
    r.Add<LocalNotification>("LocalNotification");
    // These methods are bound by string, so a search for direct C++ calls does not show everything
    // that can reach them.
    r.Add<AdComp>("AdComp")
        .Handler("OnVideoAdReward", &AdComp::OnVideoAdReward)
        .Handler("AdStatusListen", &AdComp::AdStatusListen);
}

}  // namespace tw
