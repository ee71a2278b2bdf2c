#pragma once

#include <cstdio>
#include <string>

#include "game/app/frame/EVENT_TYPE.h"

namespace tw {

// The --pool-report file for long runs: after every finished level one JSON line with the
// levels so far, the objects alive in the world and the idle copies of every pool, so that a
// soak can tell a leak from play; costs one branch when off.
class PoolReport {
  public:
    // Starts writing to path (truncating it); false when it cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    static void Record(EVENT_TYPE e) {
        if (file_ && e == EVENT_TYPE::OnGameFinishLevel) Write();
    }

  private:
    static void Write();
    static std::FILE* file_;
    static long levels_;
};

}  // namespace tw
