/*
 * Stores each share request in call order and shows nothing; the path is kept as text without
 * opening the file, so tests may pass one that does not exist.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Share.h"

namespace engine {

// Sharing that only remembers the calls, for tests.
class RecordingShare : public Share {
  public:
    struct Call {
        std::string filePath, subject, text;
    };
    void ShareFile(const std::string& filePath, const std::string& subject,
                   const std::string& text) override {
        calls.push_back({filePath, subject, text});
    }
    const std::vector<Call>& Calls() const { return calls; }

  private:
    std::vector<Call> calls;
};

}  // namespace engine
