#pragma once

#include <cstdio>
#include <string>

#include "game/app/EVENT_TYPE.h"
#include "game/app/EventArg.h"

namespace tw {

// The --trace file: one JSON line per raised bus event; costs one branch when off.
class EventTrace {
  public:
    // Starts writing to path (truncating it); false when it cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen() { return file_ != nullptr; }
    static void Record(EVENT_TYPE e, const EventArg& arg) {
        if (file_) Write(e, arg);
    }

  private:
    static void Write(EVENT_TYPE e, const EventArg& arg);
    static std::FILE* file_;
};

}  // namespace tw
