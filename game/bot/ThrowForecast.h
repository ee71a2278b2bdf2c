#pragma once

#include <vector>

#include "game/bot/SkillThrowAim.h"

namespace tw {

class Knife;
class Piece;

// Which of the coming frames a throw could start on and cut a fruit of the wave: the wave's
// turning is played forward on a copy of its state (as the wave itself turns), so speed
// profiles that change or reverse are foreseen, not only the present speed.
class ThrowForecast {
  public:
    // Element d: a throw started d frames from now (d = 0 … horizon) would cut at least one
    // uncut fruit, for a knife reaching this far sideways from its line; along the given lines
    // (a special throw), else the knife's own straight line.
    static std::vector<bool> CutFrames(const Knife& knife, const Piece& piece, int horizon,
                                       float reach,
                                       const std::vector<SkillThrowAim::Line>& lines = {});

    // The opening a player would aim at: the first run of cutting frames at least good frames
    // long, else the longest one; its middle frame, or -1 when no frame cuts.
    static int AimFrame(const std::vector<bool>& cuts, int good);
};

}  // namespace tw
