#pragma once

#include "game/rewards/LotteryWheel.h"
#include "game/screens/UITool.h"

namespace tw {

// The juice wheel: opened by the success screen once the juice box is full; the four juices
// fly from the box into the wheel, then the first spin is free.
class UIJuiceLotteryMenu : public LotteryWheel {
  public:
    engine::Ref<engine::GameObject> emptyObj;
    engine::AnimationCurve juiceUPAniCurve;
    engine::AnimationCurve chassisAniCurve;
    const float jucieUpTime = 1.2f;
    // Anchored y the juice frames rise to.
    float frameRiseY = 1600;

    void OnEnable() override;

  protected:
    std::vector<LotteryPrize> PrizeRows() const override;
    int PrizeSheetIndex() const override;
    const char* AgainPlacement() const override { return "rev5"; }
    std::string CloseTarget() const override;
    std::string FallbackTarget() const override { return UITool::GameMenuPanel; }
    void CloseInterstitial() override;
    void OnLeave() override;
    void FireTurns() override;

  private:
    void PlaceFrames();
    void StartIntro();
    void IntroEnd();
    void Arrive();
    std::vector<engine::GameObject*> Frames() const;
    int arrivals_ = 0;
    bool introEnded_ = false;
};

}  // namespace tw
