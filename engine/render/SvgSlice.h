#pragma once

#include <string_view>

namespace engine {

// Finds a sprite's nine-slice borders, the data-slice="l b r t" attribute of its SVG root
// (numbers parted by blanks or commas), by hand: a regular expression cost thousands of
// allocations to build and more to run, on the start's first sprite.
class SvgSlice {
  public:
    // The first data-slice in root that reads fully; false, border untouched, when none does.
    static bool Find(std::string_view root, float border[4]);
};

}  // namespace engine
