#pragma once

#include "game/play/BonusLevel.h"

namespace tw {

// The bonus level as the challenge controller sees it: there never is one.
class ChallengeBonus : public BonusLevel {
  public:
    bool IsBonus() override { return false; }

    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override {}

  protected:
    void OnStartGame(const EventArg&) override {}
};

}  // namespace tw
