#pragma once

#include <string>
#include <vector>

namespace tw {

// The "names" table: handles of the simulated challenge rivals.
class NameJson {
  public:
    std::vector<std::string> names;
};

}  // namespace tw
