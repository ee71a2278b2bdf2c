#pragma once

#include <array>
#include <span>
#include <string>

#include "game/play/FINAL_CUT_TYPE.h"

namespace engine {
class Transform;
}

namespace tw {

class Knife;
class Piece;

// The praise word that pops up where the cut clearing the last fruit of a piece was made.
class FinalCutEffect {
  public:
    static const std::array<std::string, 3> img_final;
    static const std::array<std::string, 5> img_multi;
    static const std::array<std::string, 3> img_all;

    // Takes one sprite of every praise name from the pool and returns it, so each pool exists
    // before play.
    static void PreloadSprites();
    // Shows a praise word when this cut left the piece without an uncut fruit.
    static void ShowEffect(Knife* knife, engine::Transform* fruit, Piece* piece);

    // Which table a clearing cut with this combo draws from, for a piece of fruitCount.
    static FINAL_CUT_TYPE GetCutType(int combo, int fruitCount);
    static std::span<const std::string> GetNames(FINAL_CUT_TYPE type);
};

}  // namespace tw
