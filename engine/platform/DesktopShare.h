#pragma once

#include "engine/platform/Share.h"

namespace engine {

// Sharing on the desktop, which has no share sheet: the request is logged.
class DesktopShare : public Share {
  public:
    void ShareFile(const std::string& filePath, const std::string& subject,
                   const std::string& text) override;
};

}  // namespace engine
