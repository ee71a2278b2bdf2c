/*
 * Maps a throw's combo to label styling in steps, from faint white to yellow and from size 80 to
 * 130.
 */
#include "game/play/ScoreHelper.h"

namespace tw {

engine::Color ScoreHelper::GetColor(int combo) {
    if (combo <= 2) return {1, 1, 1, 76 / 255.f};
    switch (combo) {
        case 3:
            return {1, 114 / 255.f, 10 / 255.f, 1};
        case 4:
            return {1, 162 / 255.f, 31 / 255.f, 1};
        case 5:
            return {1, 202 / 255.f, 59 / 255.f, 1};
        default:
            return {1, 234 / 255.f, 59 / 255.f, 1};
    }
}

int ScoreHelper::GetFontSize(int combo) {
    if (combo <= 2) return 80;
    // Combos 3, 4 and 5 give 90, 100 and 110.
    if (combo <= 5) return 60 + 10 * combo;
    if (combo == 6) return 120;
    return 130;
}

}  // namespace tw
