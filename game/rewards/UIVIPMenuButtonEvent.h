#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tw {

// The VIP panel: the benefits, and the button that buys VIP through the platform's purchases.
class UIVIPMenuButtonEvent : public engine::Component {
  public:
    static constexpr const char* kProduct = "vip";

    engine::Ref<engine::GameObject> BuyBtn;      // "GetButton"
    engine::Ref<engine::GameObject> benefitTrs;  // "Benefit"

    void BuyButtonEvent();
    void CloseButtonEvent();

    void Awake() override;
    void OnEnable() override;

  private:
    void GrantVip();
    void ShowState();
    bool IsVip() const;
    bool buying_ = false;
};

}  // namespace tw
