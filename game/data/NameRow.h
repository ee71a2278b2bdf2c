#pragma once

#include <string>

namespace tw {

// One row of "names": the handle of a simulated challenge rival.
class NameRow {
  public:
    std::string name;
};

}  // namespace tw
