#pragma once

#include <string>

namespace engine {

// Opens an address outside the game (browser, store page).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the system.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
