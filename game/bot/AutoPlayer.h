#pragma once

#include "engine/core/Component.h"

namespace tw {

class GameManager;
class Knife;
class Piece;

// A bot for --autoplay: throws when the knife's straight flight would cut an uncut fruit and
// otherwise waits; with a skill below 1 it misses on purpose now and then.
class AutoPlayer : public engine::Component {
  public:
    // Chance of playing a throw well; the rest are thrown where they cut nothing.
    float skill = 1;
    // A throw is made anyway after waiting this long, so no layout can stall a run; a planned
    // miss gives up sooner, as a wave may leave no clear gap for a spinning knife.
    float maxWait = 8;
    float maxMissWait = 3;

    // Adds the bot to go when the command line asks for it.
    static AutoPlayer* AttachIfRequested(engine::GameObject& go);

    // Whether a knife thrown now from the launcher would cut at least one uncut fruit, for a
    // knife reaching this far sideways from its line.
    static bool WouldCut(const Knife& knife, const Piece& piece, float reach);
    // How far the knife's colliders reach from its centre line: at least (narrowest) or at
    // most (widest, as it spins).
    static float KnifeReach(const Knife& knife, bool widest);

    void Update() override;

  private:
    enum class Plan { None, Hit, Miss };
    Plan plan = Plan::None;
    float waited = 0;
};

}  // namespace tw
