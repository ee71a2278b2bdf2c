/*
 * Flips the sound and vibration settings held by the audio manager and redraws the panel's two off
 * markers from its state, so the panel keeps no copy that could drift.
 */
#include "game/rewards/UISettingMenuButtonEvent.h"

#include "game/app/AudioManager.h"
#include "game/app/Managers.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"

namespace tw {
namespace {

void PlayClick() {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
}

}  // namespace

void UISettingMenuButtonEvent::Awake() {
    Refresh();
}

void UISettingMenuButtonEvent::OnEnable() {
    Refresh();
}

void UISettingMenuButtonEvent::Refresh() {
    AudioManager* a = Managers::Audio();
    if (!a) return;
    // The tests are opposite because one getter reports mute and the other reports vibration
    // enabled; both markers mean off.
    if (engine::GameObject* go = soundImage.Get()) go->SetActive(a->IsMute());
    if (engine::GameObject* go = vibrationImage.Get()) go->SetActive(!a->IsVibrate());
}

void UISettingMenuButtonEvent::SoundButtonEvent() {
    if (AudioManager* a = Managers::Audio()) a->ToggleMute();
    Refresh();
    // Played after the toggle, so the click is requested under the new mute state.
    PlayClick();
}

void UISettingMenuButtonEvent::VibrationButtonEvent() {
    if (AudioManager* a = Managers::Audio()) a->ToggleVibrate();
    Refresh();
    PlayClick();
}

void UISettingMenuButtonEvent::CloseButtonEvent() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::SettingMenuPanel, UITool::MainMenuPanel, UIAnEnum::flick);
    PlayClick();
}

}  // namespace tw
