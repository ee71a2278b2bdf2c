#pragma once

namespace tw {

class Knife;

// The bobbing of a knife that waits on the launcher.
class KnifeIdleAnimation {
  public:
    static void PlayIdleAnimation(Knife& knife, float delay);
    static void PlayNormalAnimation(Knife& knife, float delay);
};

}  // namespace tw
