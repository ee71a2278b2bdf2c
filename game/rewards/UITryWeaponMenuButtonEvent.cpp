/*
 * Runs the weapon loan offer that follows the win screen. The offered weapon is read from the win
 * screen's lockList and randomIndex, not stored here. Asking for the ad raises awaitingReward_,
 * the finished-ad event consumes it, and a short delay later the weapon is lent and the game menu
 * opened. Declining goes straight to GoBackGameMenu, which both paths share.
 */
#include "game/rewards/UITryWeaponMenuButtonEvent.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonAnimations.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UISucceedMenu.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {

void UITryWeaponMenuButtonEvent::Awake() {
    if (engine::GameObject* parent = gameObject().Parent(); parent && !usm.Get())
        if (engine::GameObject* win = parent->Find(UITool::SucceedMenuPanel))
            usm = win->GetComponent<UISucceedMenu>();
    if (!showWeaponImage.Get()) showWeaponImage = gameObject().Find("ShowWeaponImage");
    if (engine::GameObject* picture = showWeaponImage.Get())
        CommonAnimations::UpAndDownAnimation(picture->transform);
    if (!noThankButton.Get()) noThankButton = gameObject().Find("NoThankButton");
}

void UITryWeaponMenuButtonEvent::OnEnable() {
    if (engine::GameObject* no = noThankButton.Get()) {
        auto* button = no->GetComponent<engine::Button>();
        // The refusal button starts at zero scale and not clickable; its growth and its enabling
        // wait the same 1.5 seconds.
        if (button) button->SetInteractable(false);
        engine::Tweens::Kill(no->transform);
        no->transform.SetLocalScale({0, 0, 1});
        engine::Tweens::Scale(*no, 1, 0.3f).SetDelay(kNoThanksDelay);
        // The delayed call can outlive the button, so it holds a Ref and tests it instead of
        // keeping a raw pointer.
        engine::Ref<engine::Button> ref(button);
        engine::Tweens::DelayedCall(kNoThanksDelay, [ref] {
            if (engine::Button* b = ref.Get()) b->SetInteractable(true);
        });
    }
    EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                 &UITryWeaponMenuButtonEvent::OnRewardAdFinish);
    if (SocialAndStats* s = Managers::Stats()) s->OnCustomEvent("RequestReward");
}

void UITryWeaponMenuButtonEvent::OnDisable() {
    // Hiding the panel forgets a pending request, so an ad that finishes later lends nothing.
    awaitingReward_ = false;
    EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                &UITryWeaponMenuButtonEvent::OnRewardAdFinish);
}

// The index is checked against the list on each call because LendWeapon empties lockList without
// resetting randomIndex; after that the answer is 0.
int UITryWeaponMenuButtonEvent::OfferedWeapon() const {
    UISucceedMenu* win = usm.Get();
    if (!win || win->randomIndex < 0 || win->randomIndex >= static_cast<int>(win->lockList.size()))
        return 0;
    return win->lockList[static_cast<std::size_t>(win->randomIndex)];
}

void UITryWeaponMenuButtonEvent::TryWeaponEvent() {
    // The ad is asked for without the availability check; no ad, no loan.
    awaitingReward_ = true;
    if (AnotherAdManager* ads = Managers::Ads()) ads->ShowRewardedAd("rev7");
    if (SocialAndStats* s = Managers::Stats()) s->OnButtonClick("Try_Ad");
}

void UITryWeaponMenuButtonEvent::OnRewardAdFinish() {
    // The event does not tell this handler who asked for the ad, so only a request made here may
    // pass, and only once.
    if (!awaitingReward_) return;
    awaitingReward_ = false;
    engine::Ref<UITryWeaponMenuButtonEvent> self(this);
    engine::Tweens::DelayedCall(0.1f, [self] {
        if (UITryWeaponMenuButtonEvent* s = self.Get()) s->LendWeapon();
    });
}

void UITryWeaponMenuButtonEvent::LendWeapon() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    SaveManager* save = Managers::Save();
    // Read before lockList is cleared below; afterwards it would always be 0.
    const int offered = OfferedWeapon();
    if (ps && save && offered > 0) {
        // A second loan keeps the first owner's weapon as the one to give back.
        if (!ps->isTryOutWeapon) ps->currentEquipWeapon = save->GetWeaponEquiped();
        ps->isTryOutWeapon = true;
        save->SetWeaponEquiped(offered);
    }
    if (UISucceedMenu* win = usm.Get()) win->lockList.clear();
    // The panel closes even when nothing could be lent, so the player is not held here.
    GoBackGameMenu();
}

void UITryWeaponMenuButtonEvent::GoBackGameMenu() {
    if (UISucceedMenu* win = usm.Get()) win->isSwitchTryweaponMenu = false;
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::TryWeaponMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
    if (SocialAndStats* s = Managers::Stats()) s->OnButtonClick("Try_Game");
}

}  // namespace tw
