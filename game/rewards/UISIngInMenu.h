#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Clock.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace tw {

// The seven-day sign-in calendar: once a calendar day the next day's gift of the course, plain,
// tripled for a rewarded ad or tripled for VIP; a missed day restarts the course at day 1 and
// day 7 gives a weapon of the sign-in sheet.
class UISIngInMenu : public engine::Component {
  public:
    static constexpr int kDays = 7;
    static constexpr int kTriple = 3;
    // Day 7 without a sign-in weapon left.
    static constexpr int kNoWeaponDiamonds = 20;
    // Day 7 collected tripled.
    static constexpr int kDay7TripleCoins = 100;
    // How long a collected automatic showing stays before it closes itself.
    static constexpr float kAutoCloseDelay = 1.65f;

    int awardIndex = 0;
    std::string currentDate;
    engine::Ref<engine::GameObject> dailyReward;
    engine::Ref<engine::GameObject> doubleRaward;
    engine::Ref<engine::Button> OKButton;
    std::vector<int> islockList;
    engine::Ref<engine::GameObject> SingWeaponPanel;
    engine::Vector2 Day7HintOriginPos{0, -150};
    engine::Ref<engine::RectTransform> DayHintObj;
    engine::Ref<engine::UIImage> Day7HintImage;
    engine::Ref<engine::Text> Day7HintText;
    bool autoClose = true;

    void GetButtonEvent();
    void DoubleAwardButtonEvent();
    void TripleVIPAward();

    // The platform's short date, month/day/year without leading zeros.
    static std::string ShortDate(const engine::CivilTime& t);
    static std::string Today();
    static std::string Yesterday();
    // The stored last collection was yesterday (three "/" parts compared as text). Stores
    // yesterday first when nothing is stored yet.
    static bool IsConsecutiveDay();
    // Today's gift has not been collected yet (what the automatic showing at launch asks).
    static bool GiftWaiting();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void SetUpBlocks();
    void Refresh();
    void MarkToday(int block);
    void MarkCollected(int block);
    void Collect(int factor, bool byAd, bool vipButton);
    void ShowDay7Hint();
    void Close();
    void OnRewardAdFinish();
    std::vector<int> LockedSignInWeapons() const;
    engine::GameObject* Block(int i) const;
    bool listening_ = false;
    bool closing_ = false;
};

}  // namespace tw
