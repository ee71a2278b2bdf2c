/*
 * Connects the menu and HUD screens to the rest of the game in two steps. It first fills three
 * static hooks, two on CurrencyFlights and one on VipState, with lambdas that reach the currency
 * panel or the panel switcher, and then adds the screen components to the registry. The lambdas
 * capture nothing and look up their target on every call, so they can be set before a scene exists
 * and hold no pointer to a panel that may go away. Without a target the currency hooks do nothing
 * and the VIP hook answers false.
 */
#include "game/screens/RegisterScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/LangLabelHelper.h"
#include "game/app/LangSpriteHelper.h"
#include "game/app/TimeIntercept.h"
#include "game/play/CurrencyFlights.h"
#include "game/screens/UIBackKey.h"
#include "game/screens/UIGameMenu.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UILevel.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/services/VipState.h"

namespace tw {

namespace {
// The currency panel, when the scene has one (play tests run without the menus).
UIGoldPanel* GoldPanel() {
    // Current() is asked for only once HasCurrent() has confirmed a runtime, so a hook called
    // without one ends here.
    if (!engine::Runtime::HasCurrent()) return nullptr;
    // The path is absolute, so moving or renaming an object along it leaves the hooks without a
    // panel and the flights stop with no error.
    auto* go = engine::Runtime::Current().Find("Canvas/BasePanel/Panel/GoldPanel");
    return go ? go->GetComponent<UIGoldPanel>() : nullptr;
}
}  // namespace

// The hooks are assigned rather than appended, so a second call replaces them and a flight is not
// shown twice.
void RegisterScreenComponents() {
    // What the layers below read of the screens (see CurrencyFlights and VipState).
    CurrencyFlights::coins = [](int count, const engine::Vector3& from) {
        if (auto* panel = GoldPanel()) panel->CoinProdution(count, from);
    };
    CurrencyFlights::diamonds = [](int count, const engine::Vector3& from) {
        if (auto* panel = GoldPanel()) panel->DiamondProdution(count, from);
    };
    // The pointer is tested before the flag, so the player counts as not VIP while there is no
    // panel switcher.
    VipState::isVip = [] {
        UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
        return ps && ps->isVip;
    };
    auto& r = engine::ComponentRegistry::Instance();
    r.Add<LangLabelHelper>("LangLabelHelper").Field("key", &LangLabelHelper::key);
    r.Add<LangSpriteHelper>("LangSpriteHelper");
    // The time service sits on the panel switcher's object; a registration of its own elsewhere
    // replaces this one with the same effect.
    if (!r.Find("TimeIntercept")) r.Add<TimeIntercept>("TimeIntercept");
    // The defeat screen also uses goldObj, switching it on and searching it for a UIGoldPanel.
    // isVip is not among these fields, so the hook above reads a value that this registration does
    // not supply.
    r.Add<UIPanelSwitch>("UIPanelSwitch")
        .Field("fadeImage", &UIPanelSwitch::fadeImage)
        .Field("levelSettingObj", &UIPanelSwitch::levelSettingObj)
        .Field("goldObj", &UIPanelSwitch::goldObj)
        .Field("BackGround1", &UIPanelSwitch::BackGround1)
        .Field("BackGround2", &UIPanelSwitch::BackGround2)
        .Field("switchTime", &UIPanelSwitch::switchTime)
        .Field("vipBefore", &UIPanelSwitch::vipBefore)
        .Field("vipLater", &UIPanelSwitch::vipLater);
    // The strings are lookup keys and have to match scene data letter for letter, spellings such
    // as breatingAc and UpdateDialyLottery included.
    r.Add<UIMainMenuButtonEvent>("UIMainMenuButtonEvent")
        .Field("juiceTipNum", &UIMainMenuButtonEvent::juiceTipNum)
        .Field("rateUs", &UIMainMenuButtonEvent::rateUs)
        .Field("breatingAc", &UIMainMenuButtonEvent::breatingAc)
        .Field("vipHintOriginPos", &UIMainMenuButtonEvent::vipHintOriginPos)
        .Handler("WeaponButtonClickEvent", &UIMainMenuButtonEvent::WeaponButtonClickEvent)
        .Handler("PresentButtonClickEvent", &UIMainMenuButtonEvent::PresentButtonClickEvent)
        .Handler("AchievementButtonClickEvent", &UIMainMenuButtonEvent::AchievementButtonClickEvent)
        .Handler("SettingButtonClickEvent", &UIMainMenuButtonEvent::SettingButtonClickEvent)
        .Handler("VipButtonEvent", &UIMainMenuButtonEvent::VipButtonEvent)
        .Handler("FreeLotteryButtonEvent", &UIMainMenuButtonEvent::FreeLotteryButtonEvent)
        .Handler("OwnedVIPBtnEvent", &UIMainMenuButtonEvent::OwnedVIPBtnEvent)
        .Handler("UpdateDialyLottery", &UIMainMenuButtonEvent::UpdateDialyLottery);
    r.Add<UIGameMenu>("UIGameMenu")
        .Field("hearts", &UIGameMenu::hearts)
        .Field("pauseBG", &UIGameMenu::pauseBG)
        .Field("pauseWeaponTry", &UIGameMenu::pauseWeaponTry)
        .Field("puaseWeaponTryIcon", &UIGameMenu::puaseWeaponTryIcon)
        .Handler("GoBackBtnEvent", &UIGameMenu::GoBackBtnEvent)
        .Handler("ResumeBtnEvent", &UIGameMenu::ResumeBtnEvent)
        .Handler("QuitBtnEvent", &UIGameMenu::QuitBtnEvent);
    r.Add<UILevel>("UILevel");
    // Needs no fields: its button paths are compiled in as kBackButtons and it finds the switcher
    // through UIPanelSwitch::instan.
    r.Add<UIBackKey>("UIBackKey");
    // GoldPanel() above looks for this component on the object at its fixed path, so the currency
    // hooks depend on it being there.
    r.Add<UIGoldPanel>("UIGoldPanel")
        .Field("diamondInputField", &UIGoldPanel::diamondInputField)
        .Field("coinInputField", &UIGoldPanel::coinInputField)
        .Field("coinObj", &UIGoldPanel::coinObj)
        .Field("diamondObj", &UIGoldPanel::diamondObj);
}

}  // namespace tw
