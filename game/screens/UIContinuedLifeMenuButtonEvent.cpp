/*
 * Runs the continue offer as a group of tweens that OnEnable starts: a swell and a dimming step
 * per countdown image, then a last call that raises OnGameGiveUp. The handles are kept in two
 * lists so that the countdown can be paused for a video, resumed by OnRewardAdClosed and killed in
 * OnDisable. The offer ends when time runs out, when the player refuses, or through Continue,
 * which the VIP handler calls directly and the ad path reaches through OnRewardAdFinish.
 * awaitingReward_ links the video request to that event.
 */
#include "game/screens/UIContinuedLifeMenuButtonEvent.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/UIContinueGameAnimation.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

engine::AudioSource Play(AUDIO_SFX sfx) {
    // Without an audio manager the caller gets a default AudioSource, which the pause, resume and
    // stop code uses without a test.
    if (AudioManager* a = Managers::Audio()) return a->PlaySFX(sfx);
    return {};
}

}  // namespace

void UIContinuedLifeMenuButtonEvent::Awake() {
    CDImage = gameObject().Find("CDImage");
    // Cleared so that a repeated Awake does not list the images twice. The size of this list sets
    // the length of the countdown; children without a UIImage are skipped and add no second.
    CDImages.clear();
    if (engine::GameObject* cd = CDImage.Get())
        for (int i = 0; i < cd->ChildCount(); ++i)
            if (auto* image = cd->GetChild(i)->GetComponent<engine::UIImage>())
                CDImages.emplace_back(image);
    continueButton = gameObject().Find("ContinueButton");
    if (engine::GameObject* anim = gameObject().Find("animation"))
        juiceAnimation = anim->GetComponent<engine::SkeletonAnimation>();
    if (!gameObject().GetComponent<UIContinueGameAnimation>())
        gameObject().AddComponent<UIContinueGameAnimation>();
}

void UIContinuedLifeMenuButtonEvent::OnEnable() {
    using engine::Tweens;
    StopAllRoutines();
    paused_ = false;
    awaitingReward_ = false;
    if (engine::GameObject* btn = continueButton.Get()) {
        Tweens::Kill(btn->transform);
        btn->transform.SetLocalScale({0, 0, 0});
        // The pop-in ends at 0.4 seconds (0.3 delay plus 0.1) and the endless pulse begins at 0.5,
        // so the two do not scale the button at the same time.
        Tweens::Scale(*btn, 1, 0.1f).SetEase(engine::Ease::OutBack).SetDelay(0.3f);
        Tweens::Scale(*btn, engine::Vector3{1.1f, 1.1f, 1}, 1)
            .SetEase(ConBtnAniCurve)
            .SetLoops(-1)
            .SetDelay(0.5f);
    }
    // Undoes the dimming left by an earlier showing, which set the images to alpha 0.2.
    for (auto& ref : CDImages)
        if (engine::UIImage* image = ref.Get()) image->SetColor(engine::Color::White());

    const int n = static_cast<int>(CDImages.size());
    engine::GameObject* cd = CDImage.Get();
    engine::Ref<UIContinuedLifeMenuButtonEvent> self(this);
    // Step i swells the whole countdown from second i and dims image i at second i + 1. With three
    // images the swells start at 0, 1 and 2, the dimming falls at 1, 2 and 3, and the offer gives
    // up at 3.5.
    for (int i = 0; i < n; ++i) {
        if (cd)
            tweenersBGList.push_back(Tweens::Scale(*cd, engine::Vector3{1.1f, 1.1f, 1}, 1)
                                         .SetEase(CDAniCurve)
                                         .SetDelay(static_cast<float>(i)));
        engine::Ref<engine::UIImage> image = CDImages[i];
        tweenersList.push_back(Tweens::DelayedCall(static_cast<float>(i + 1), [image] {
                                   if (engine::UIImage* im = image.Get()) im->SetAlpha(0.2f);
                               }).SetTarget(&gameObject()));
    }
    // Kept with the dimming steps, so a pause holds it and hiding kills it.
    tweenersList.push_back(Tweens::DelayedCall(static_cast<float>(n) + 0.5f, [self] {
                               // Sends the panel's name, the same argument RefuseLifeButtonEvent
                               // sends, so listeners see a timeout and a refusal alike.
                               if (UIContinuedLifeMenuButtonEvent* s = self.Get())
                                   EventManager::TriggerEvent(EVENT_TYPE::OnGameGiveUp,
                                                              EventArg(s->gameObject().name));
                           }).SetTarget(&gameObject()));

    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (ps) ps->preSwitchMenuName = gameObject().name;
    EventManager::StartListening(EVENT_TYPE::OnRewardAdFinish, this,
                                 &UIContinuedLifeMenuButtonEvent::OnRewardAdFinish);
    EventManager::StartListening(EVENT_TYPE::OnRewardAdClosed, this,
                                 &UIContinuedLifeMenuButtonEvent::OnRewardAdClosed);
    // A VIP player sees the free face while isFreeContinue is set and the ordinary one otherwise.
    // The flag is spent by showing the offer, not by pressing the button. For other players
    // neither face is touched here.
    if (ps && ps->isVip) {
        engine::GameObject* btn = continueButton.Get();
        engine::GameObject* vip = btn ? btn->Find("VIP") : nullptr;
        engine::GameObject* ordinary = btn ? btn->Find("Ordinary") : nullptr;
        const bool free = ps->isFreeContinue;
        if (vip) vip->SetActive(free);
        if (ordinary) ordinary->SetActive(!free);
        if (free) ps->isFreeContinue = false;
    }
    sfx_countdown = Play(AUDIO_SFX::CONTINUE_COUNTDOWN);
    engine::Ref<engine::SkeletonAnimation> anim = juiceAnimation;
    // Targets the panel's object, so hiding the panel within the delay cancels the start.
    Tweens::DelayedCall(0.1f, [anim] {
        if (engine::SkeletonAnimation* a = anim.Get()) {
            a->ClearTracks();
            a->SetAnimation(0, "animation", false);
        }
    }).SetTarget(&gameObject());
    if (SocialAndStats* s = Managers::Stats()) {
        s->OnEnterContinuedScene();
        s->OnCustomEvent("RequestReward");
    }
}

void UIContinuedLifeMenuButtonEvent::OnDisable() {
    for (auto& t : tweenersList) t.Kill();
    for (auto& t : tweenersBGList) t.Kill();
    tweenersList.clear();
    tweenersBGList.clear();
    // Catches the delayed calls that are in neither list, such as the animation start and the
    // resume after an ad.
    engine::Tweens::Kill(&gameObject());
    // A swell killed halfway leaves the object at an in-between size, so the scale is put back by
    // hand.
    if (engine::GameObject* cd = CDImage.Get()) cd->transform.SetLocalScale({1, 1, 1});
    if (engine::GameObject* btn = continueButton.Get()) engine::Tweens::Kill(btn->transform);
    EventManager::StopListening(EVENT_TYPE::OnRewardAdFinish, this,
                                &UIContinuedLifeMenuButtonEvent::OnRewardAdFinish);
    EventManager::StopListening(EVENT_TYPE::OnRewardAdClosed, this,
                                &UIContinuedLifeMenuButtonEvent::OnRewardAdClosed);
    sfx_countdown.Stop();
    paused_ = false;
}

// Holds the dimming, the give-up call, the swells and the sound together so that they stay in step
// when resumed. The continue button's pulse is in neither list and goes on.
void UIContinuedLifeMenuButtonEvent::PauseCountdown() {
    paused_ = true;
    for (auto& t : tweenersList) t.Pause();
    for (auto& t : tweenersBGList) t.Pause();
    sfx_countdown.Pause();
}

void UIContinuedLifeMenuButtonEvent::ResumeCountdown() {
    paused_ = false;
    for (auto& t : tweenersList) t.Play();
    for (auto& t : tweenersBGList) t.Play();
    sfx_countdown.Resume();
}

void UIContinuedLifeMenuButtonEvent::ReceiveLifeButtonEvent() {
    AnotherAdManager* ads = Managers::Ads();
    // Returns before anything is paused, so with no ad available the countdown simply runs on.
    if (!ads || !ads->CheckAdAvailable()) return;
    PauseCountdown();
    // Set before the video is requested, so that a finish event raised during the call itself
    // still counts.
    awaitingReward_ = true;
    ads->ShowRewardedAd("rev3");
    if (SocialAndStats* s = Managers::Stats()) {
        SaveManager* save = Global::Singleton().saveManager.get();
        SocialAndStats::Attributes level{
            {"level", std::to_string(save ? save->playerData.level.GetValue() : 0)}};
        s->OnCustomEvent("Button_Weapon_Continue", &level);
    }
}

void UIContinuedLifeMenuButtonEvent::VipReceiveLiftBtnEvent() {
    Continue();
}

void UIContinuedLifeMenuButtonEvent::OnRewardAdFinish() {
    if (!awaitingReward_) return;
    // Cleared before continuing, so a second finish event for the same video is ignored.
    awaitingReward_ = false;
    Continue();
}

void UIContinuedLifeMenuButtonEvent::Continue() {
    // The countdown must not give up while the switch is under way.
    PauseCountdown();
    // Has no target and captures nothing, so OnDisable does not cancel it. The panel switch is
    // requested before OnGameContinue goes out, and the event goes out even when there is no
    // switcher.
    engine::Tweens::DelayedCall(0.1f, [] {
        if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
            ps->PanelSwitch(UITool::ContinuedLifeMenuPanel, UITool::GameMenuPanel, UIAnEnum::fade);
        EventManager::TriggerEvent(EVENT_TYPE::OnGameContinue);
    });
}

void UIContinuedLifeMenuButtonEvent::OnRewardAdClosed() {
    awaitingReward_ = false;
    engine::Ref<UIContinuedLifeMenuButtonEvent> self(this);
    // The panel's object is the target, so disabling the panel first drops the resume.
    engine::Tweens::DelayedCall(0.03f, [self] {
        if (UIContinuedLifeMenuButtonEvent* s = self.Get()) s->ResumeCountdown();
    }).SetTarget(&gameObject());
}

void UIContinuedLifeMenuButtonEvent::RefuseLifeButtonEvent() {
    EventManager::TriggerEvent(EVENT_TYPE::OnGameGiveUp, EventArg(gameObject().name));
    Play(AUDIO_SFX::CLICK);
    // Hiding the panel runs OnDisable, which kills the pending timeout, so the give-up event is
    // not raised again by the countdown.
    gameObject().SetActive(false);
}

}  // namespace tw
