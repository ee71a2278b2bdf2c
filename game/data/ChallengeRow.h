#pragma once

#include <string>

namespace tw {

// One row of "challenge_list": one wave of the endless mode.
class ChallengeRow {
  public:
    int id = 0;
    int repeat = 0;      // 1: the loop starts here
    std::string pieces;  // comma-separated candidates
};

}  // namespace tw
