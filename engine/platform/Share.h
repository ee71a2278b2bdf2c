#pragma once

#include <string>

namespace engine {

// The system share sheet.
class Share {
  public:
    virtual ~Share() = default;
    // Offers a file (usually an image in the data folder) with a subject and a message.
    virtual void ShareFile(const std::string& filePath, const std::string& subject,
                           const std::string& text) = 0;
};

}  // namespace engine
