#pragma once

#include "game/rewards/LotteryWheel.h"

namespace engine {
class Text;
}

namespace tw {

// The daily wheel of the main menu: one free spin a day with a live countdown to the next,
// otherwise a first spin bought with a rewarded ad.
class DailyLottery : public LotteryWheel {
  public:
    engine::Ref<engine::GameObject> btnBack;
    engine::Ref<engine::GameObject> btnVideoSpin;
    engine::Ref<engine::Text> btnSpinText;
    engine::Ref<engine::GameObject> btnSpinTextNormal;
    bool spinNow = false;
    bool skipAd = false;
    float timer = 0;
    int hour = 0, minute = 0, secound = 0;

    void OnClickVideoSpinNow();
    // Seconds left as "hh:mm:ss"; never negative.
    static std::string Countdown(float seconds);

    void OnEnable() override;
    void Update() override;

  protected:
    std::vector<LotteryPrize> PrizeRows() const override;
    int PrizeSheetIndex() const override;
    const char* AgainPlacement() const override { return "rev1"; }
    std::string CloseTarget() const override;
    void CloseInterstitial() override;
    bool FirstSpinAllowed() override { return FreeSpin(); }
    void BeforeFirstSpin() override;
    void OnSpinStarted() override;
    void OnOfferShown() override;
    void OnAdReward() override;
    void OnLeave() override;
    void FireTurns() override;

  private:
    bool FreeSpin() const;
    void RefreshSpinButton();
    void SetBackPressable(bool on);
};

}  // namespace tw
