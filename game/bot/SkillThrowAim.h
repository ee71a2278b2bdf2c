#pragma once

#include <vector>

namespace tw {

class GameManager;
class Knife;

// The lines the next tap will fly, for aiming it: the launcher's knife straight up, or, while
// the equipped weapon's skill is ready, every knife of its special throw as the skill will send
// it (the fan's spread, knives side by side, a row one after another), read from the knives
// standing on the launcher and the skill itself; guns and the wand fire along the whole line
// at once. So a bot aims a skilled weapon's special throw as a player who knows it would.
class SkillThrowAim {
  public:
    struct Line {
        float fromX = 0, toX = 0;  // where the knife leaves and where its flight ends, sideways
        float delay = 0;           // seconds after the tap
        bool instant = false;      // a line of fire from bottom to top, there for `hold` seconds
        float hold = 0;
    };

    static std::vector<Line> Lines(const GameManager& gm, const Knife& knife);
};

}  // namespace tw
