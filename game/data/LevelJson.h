#pragma once

#include <string>
#include <vector>

namespace tw {

// The "level_list" table kept whole: one row per wave, levelend giving the row code.
class LevelJson {
  public:
    std::vector<int> id;
    std::vector<std::string> pieces;  // comma-separated alternatives per row
    std::vector<int> levelend;        // mod 10: 0 piece, 1 last piece, 2 bonus marker; >= 10: loop
};

}  // namespace tw
