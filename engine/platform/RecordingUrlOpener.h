#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// A URL opener that only remembers the addresses, for tests.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return opened; }

  private:
    std::vector<std::string> opened;
};

}  // namespace engine
