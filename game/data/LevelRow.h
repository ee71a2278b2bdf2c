#pragma once

#include <string>

namespace tw {

// One row of "level_list": one wave of a level, its piece alternatives and its row code.
class LevelRow {
  public:
    int id = 0;
    std::string pieces;  // comma-separated alternatives
    int levelend = 0;    // mod 10: 0 piece, 1 last piece, 2 bonus marker; >= 10: loop
};

}  // namespace tw
