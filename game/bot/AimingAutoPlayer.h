#pragma once

#include "engine/core/Component.h"

namespace tw {

// A bot that plays like a person of a given skill: it picks the opening it would aim at in
// the coming second and a half and taps with a human timing error, so narrow openings and fast
// turns cost it more throws than wide, slow ones. Used by the balance simulator.
class AimingAutoPlayer : public engine::Component {
  public:
    // The share of taps that land within kTimingWindow of the moment aimed at (the error is
    // normal around that moment): 0.5, 0.7 and 0.9 are errors of 148, 96 and 61 ms (one
    // standard deviation); 1 is a machine that always taps on time.
    float skill = 0.7f;
    static constexpr float kTimingWindow = 0.1f;
    // How far ahead an opening is looked for, and how long one must be to be taken at once
    // rather than waiting for a wider one (seconds).
    static constexpr float kHorizon = 1.5f;
    static constexpr float kGoodOpening = 0.2f;
    // A throw is made anyway after waiting this long with no opening in sight.
    float maxWait = 8;
    // Throws made in waves (the bonus round's are not aimed and not counted).
    int throws = 0;

    // Standard deviation of the timing error in seconds for a skill.
    static float TimingError(float skill);

    void Update() override;

  private:
    int tapIn = -1;  // frames to the planned tap; -1: no plan
    int lookAgain = 0;
    float waited = 0;
};

}  // namespace tw
