#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIImage;
class SkeletonAnimation;
}  // namespace engine

namespace tw {

// The continue offer after a failed level: a countdown that gives up by itself, a continue by
// rewarded ad (or a VIP player's free one per level) and a give-up button.
class UIContinuedLifeMenuButtonEvent : public engine::Component {
  public:
    engine::Ref<engine::GameObject> CDImage;
    std::vector<engine::Ref<engine::UIImage>> CDImages;
    engine::Ref<engine::GameObject> continueButton;
    std::vector<engine::Tween> tweenersList;
    std::vector<engine::Tween> tweenersBGList;
    engine::AudioSource sfx_countdown;
    engine::Ref<engine::SkeletonAnimation> juiceAnimation;
    engine::AnimationCurve ConBtnAniCurve;
    engine::AnimationCurve CDAniCurve;

    void ReceiveLifeButtonEvent();
    void VipReceiveLiftBtnEvent();
    void RefuseLifeButtonEvent();

    // Whether the countdown is waiting for an ad to end.
    bool IsPaused() const { return paused_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnRewardAdFinish();
    void OnRewardAdClosed();
    void Continue();
    void PauseCountdown();
    void ResumeCountdown();
    bool paused_ = false;
    // A reward counts only for the video this panel asked for (an interstitial that ends
    // while the offer shows raises the same event).
    bool awaitingReward_ = false;
};

}  // namespace tw
