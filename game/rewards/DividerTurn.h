#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace tw {

// A divider line of a wheel ("0" to "3"): while shown it answers its wheel's Turns, which
// moves it into the three-segment layout once the first prize has been taken out. Each wheel
// class has its own list (Wheel is the divider class itself).
template <typename Wheel>
class DividerTurn : public engine::Component {
  public:
    static void Turns() {
        const std::vector<DividerTurn*> now = registered_;
        for (DividerTurn* d : now) d->Turn();
    }
    // The rotation a divider of that name takes in the three-segment layout.
    static float TargetAngle(const std::string& name) {
        if (name == "0" || name == "1") return 0;
        return name == "2" ? 60.f : -60.f;
    }

    void OnEnable() override { registered_.push_back(this); }
    void OnDisable() override {
        registered_.erase(std::remove(registered_.begin(), registered_.end(), this),
                          registered_.end());
    }

  private:
    void Turn() {
        engine::Tweens::LocalRotate(gameObject(), {0, 0, TargetAngle(gameObject().name)}, 0.3f)
            .SetEase(engine::Ease::Linear)
            .SetDelay(1.1f);
    }
    static inline std::vector<DividerTurn*> registered_;
};

}  // namespace tw
