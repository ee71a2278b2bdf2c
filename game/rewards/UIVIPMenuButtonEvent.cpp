/*
 * Shows the VIP offer and turns a granted purchase into VIP status. The status lives in the panel
 * switcher's isVip, and ShowState draws the buy button from it on each enable and again after a
 * grant. BuyButtonEvent starts the purchase and its callback leads to GrantVip, which also updates
 * the save record and hides the ad banner.
 */
#include "game/rewards/UIVIPMenuButtonEvent.h"

#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonAnimations.h"
#include "game/app/Managers.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
namespace {

// Any running tween is dropped before the scale returns to zero, so reopening the panel restarts
// the entrance cleanly.
void PopIn(engine::GameObject& go, float duration, float delay) {
    engine::Tweens::Kill(go.transform);
    go.transform.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(go, 1, duration).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

}  // namespace

bool UIVIPMenuButtonEvent::IsVip() const {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    return ps && ps->isVip;
}

void UIVIPMenuButtonEvent::Awake() {
    BuyBtn = gameObject().Find("GetButton");
    benefitTrs = gameObject().Find("Benefit");
    if (engine::GameObject* b = BuyBtn.Get()) CommonAnimations::BubbleAnimation(b->transform);
}

void UIVIPMenuButtonEvent::OnEnable() {
    if (engine::GameObject* adron = gameObject().Find("Adron")) PopIn(*adron, 0.2f, 0);
    if (engine::GameObject* list = benefitTrs.Get())
        for (int k = 0; k < list->ChildCount(); ++k)
            PopIn(*list->GetChild(k), 0.3f, 0.05f * static_cast<float>(k));
    // Where no payment is taken (desktop, tests) the panel says so under the button.
    if (engine::GameObject* label = gameObject().Find("TestPurchaseText"))
        label->SetActive(engine::Platform::Purchases().IsTest() && !IsVip());
    ShowState();
}

// Bubbling, clickability and the two labels all follow the one VIP flag, so they cannot disagree.
// An owner sees a still, disabled button marked as owned.
void UIVIPMenuButtonEvent::ShowState() {
    engine::GameObject* b = BuyBtn.Get();
    if (!b) return;
    const bool vip = IsVip();
    if (vip)
        CommonAnimations::CancelAnimation(b->transform);
    else
        CommonAnimations::BubbleAnimation(b->transform);
    if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(!vip);
    if (engine::GameObject* get = b->Find("Get")) get->SetActive(!vip);
    if (engine::GameObject* owned = b->Find("Owned")) owned->SetActive(vip);
}

void UIVIPMenuButtonEvent::BuyButtonEvent() {
    if (IsVip() || buying_) return;
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
    // Set before Buy is called, because a callback that ran inside the call would otherwise clear
    // the flag first and leave it stuck on. Until the answer arrives, further presses are ignored.
    buying_ = true;
    engine::Ref<UIVIPMenuButtonEvent> self(this);
    engine::Platform::Purchases().Buy(kProduct, [self](bool granted) {
        // The answer may come after the panel is destroyed, so the Ref is tested before any field
        // is touched.
        UIVIPMenuButtonEvent* s = self.Get();
        if (!s) return;
        s->buying_ = false;
        if (granted) s->GrantVip();
    });
}

void UIVIPMenuButtonEvent::GrantVip() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps) return;
    // Set before ShowState, which reads this flag through IsVip to choose the owned look.
    ps->isVip = true;
    // Bought, so kept: the record remembers it for the next start.
    if (SaveManager* save = Managers::Save()) save->SetVIP();
    ps->VipBtnSwitch();
    if (AnotherAdManager* ads = Managers::Ads()) ads->HideBanner();
    if (engine::GameObject* label = gameObject().Find("TestPurchaseText")) label->SetActive(false);
    ShowState();
}

void UIVIPMenuButtonEvent::CloseButtonEvent() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->OpenNextMenu(UITool::VipMenuPanel, UITool::MainMenuPanel);
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
}

}  // namespace tw
