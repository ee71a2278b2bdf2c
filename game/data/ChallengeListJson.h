#pragma once

#include <string>
#include <vector>

namespace tw {

// The "challenge_list" table kept whole: the waves of the endless mode.
class ChallengeListJson {
  public:
    std::vector<int> id;
    std::vector<int> repeat;
    std::vector<std::string> pieces;  // comma-separated candidates per row
};

}  // namespace tw
