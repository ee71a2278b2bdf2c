/*
 * Registers the weapon menus, their list helpers, the slot machine and the try-out panel with the
 * shared component registry. Each Add ties a text name to a type, and the chained calls tie
 * further names to its fields and methods. The chains are independent of one another, so a new
 * component can be added as its own statement. A string and its member pointer must be kept as a
 * pair, because the compiler checks the pointer but not the text.
 */
#include "game/rewards/RegisterWeaponComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/rewards/FreeGetWeaponEvent.h"
#include "game/rewards/UITryWeaponMenuButtonEvent.h"
#include "game/rewards/UIWeaponMenu.h"
#include "game/rewards/UIWeaponMenuButtonEvent.h"
#include "game/rewards/UIWeaponMenuItemAnimation.h"
#include "game/rewards/UIWeaponScrollView.h"
#include "game/rewards/WeaponADBtnState.h"
#include "game/rewards/WeponLottery.h"

namespace tw {

void RegisterWeaponComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    // Exposes fields without handlers; the button methods of the weapon menu sit on the separate
    // component registered next.
    r.Add<UIWeaponMenu>("UIWeaponMenu")
        .Field("weaponImage", &UIWeaponMenu::weaponImage)
        .Field("viewText", &UIWeaponMenu::viewText)
        .Field("viewBtn", &UIWeaponMenu::viewBtn)
        .Field("content", &UIWeaponMenu::content);
    // The three GetWeapon entries are distinct methods, so a button picks its variant by handler
    // name.
    r.Add<UIWeaponMenuButtonEvent>("UIWeaponMenuButtonEvent")
        .Field("text", &UIWeaponMenuButtonEvent::text)
        .Field("FreeLotteryButton", &UIWeaponMenuButtonEvent::FreeLotteryButton)
        .Field("weaponLotteryObj", &UIWeaponMenuButtonEvent::weaponLotteryObj)
        .Handler("GetWeapon250", &UIWeaponMenuButtonEvent::GetWeapon250)
        .Handler("GetWeapon500", &UIWeaponMenuButtonEvent::GetWeapon500)
        .Handler("GetWeapon100", &UIWeaponMenuButtonEvent::GetWeapon100)
        .Handler("FreeLottery", &UIWeaponMenuButtonEvent::FreeLottery)
        .Handler("GainCoin", &UIWeaponMenuButtonEvent::GainCoin)
        .Handler("GainDiamond", &UIWeaponMenuButtonEvent::GainDiamond)
        .Handler("ViedButtonEvent", &UIWeaponMenuButtonEvent::ViedButtonEvent)
        .Handler("VIPBtn", &UIWeaponMenuButtonEvent::VIPBtn)
        .Handler("GobackButtonEvent", &UIWeaponMenuButtonEvent::GobackButtonEvent);
    r.Add<UIWeaponScrollView>("UIWeaponScrollView")
        .Field("sb", &UIWeaponScrollView::sb)
        .Field("images", &UIWeaponScrollView::images)
        .Field("BtnList", &UIWeaponScrollView::BtnList)
        .Field("typeNameText", &UIWeaponScrollView::typeNameText)
        .Field("scrollRect", &UIWeaponScrollView::scrollRect);
    // This type and the next need no more than their names, since they expose neither fields nor
    // handlers.
    r.Add<UIWeaponMenuItemAnimation>("UIWeaponMenuItemAnimation");
    r.Add<WeaponADBtnState>("WeaponADBtnState");
    r.Add<FreeGetWeaponEvent>("FreeGetWeaponEvent")
        .Field("tutorial", &FreeGetWeaponEvent::tutorial);
    r.Add<UITryWeaponMenuButtonEvent>("UITryWeaponMenuButtonEvent")
        .Handler("TryWeaponEvent", &UITryWeaponMenuButtonEvent::TryWeaponEvent)
        .Handler("GoBackGameMenu", &UITryWeaponMenuButtonEvent::GoBackGameMenu);
    // The registered name keeps the spelling of the class. Changing the string alone would still
    // compile, yet a lookup by the old name would no longer find the type.
    r.Add<WeponLottery>("WeponLottery")
        .Field("moveSpeedAC1", &WeponLottery::moveSpeedAC1)
        .Field("moveSpeedAC2", &WeponLottery::moveSpeedAC2)
        .Field("widthAC", &WeponLottery::widthAC)
        .Field("lengthAC", &WeponLottery::lengthAC)
        .Field("turnAniCurve", &WeponLottery::turnAniCurve)
        .Field("images", &WeponLottery::images)
        .Field("indicatorLightArray", &WeponLottery::indicatorLightArray)
        .Handler("EquipBtnEvent", &WeponLottery::EquipBtnEvent)
        .Handler("CloseBtnEvent", &WeponLottery::CloseBtnEvent);
}

}  // namespace tw
