#pragma once

#include "engine/core/Component.h"

namespace tw {

class EventArg;

// Tallies what the level being played has paid so far, coins and diamonds, from its first
// wave on (a continue keeps the tally); the success screen shows it as the level's reward.
class LevelPurse : public engine::Component {
  public:
    int coins = 0;
    int diamonds = 0;

    // The purse beside the panel switcher, or null.
    static LevelPurse* Current();

    void OnEnable() override;
    void OnDisable() override;

    void OnWaveStart(const EventArg& wave);
    void OnCoinChanged(const EventArg& originAndChange);
    void OnDiamondChanged();

  private:
    int diamondBalance_ = 0;
};

}  // namespace tw
