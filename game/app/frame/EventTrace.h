#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "game/app/frame/EVENT_TYPE.h"
#include "game/app/frame/EventArg.h"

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
        if (onEvent) onEvent(e);
    }
    // One more reader of every raised event, set at start-up by a higher level (the pool
    // report), so that the bus includes nothing above it.
    static inline std::function<void(EVENT_TYPE)> onEvent;

  private:
    static void Write(EVENT_TYPE e, const EventArg& arg);
    static std::FILE* file_;
};

}  // namespace tw
