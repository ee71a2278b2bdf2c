#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace tw {

// The coin account after a bonus level: shows the coins collected there and pays them again,
// or twice again after a rewarded ad, then the normal level starts.
class UIGoldAccountMenu : public engine::Component {
  public:
    engine::Ref<engine::UIImage> juiceImage;
    engine::Ref<engine::GameObject> btnVideo;
    engine::Ref<engine::GameObject> btnThanks;
    engine::Ref<engine::Text> coinText;
    bool needScale = false;

    void TripleBtnEvent();
    void NoThankBtnEvent();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnRewardAdFinish();
    // Pays extra coins (times the bonus level's count) and moves on; only the first call of
    // a showing pays.
    void Pay(int times, int flyCount);
    bool paid_ = false;
    bool awaitingReward_ = false;
};

}  // namespace tw
