/*
 * Writes raised events to a trace file, one JSON object per line, through a single static file
 * handle that Open replaces and Close clears.
 */
#include "game/app/frame/EventTrace.h"

#include "engine/core/Runtime.h"

namespace tw {

std::FILE* EventTrace::file_ = nullptr;

bool EventTrace::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void EventTrace::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

// Needs an open file, which Record checks. Without a runtime, frame and time are written as 0.
void EventTrace::Write(EVENT_TYPE e, const EventArg& arg) {
    unsigned long long frame = 0;
    double t = 0;
    if (engine::Runtime::HasCurrent()) {
        frame = engine::Runtime::Current().FrameCount();
        t = engine::Runtime::Current().GameTime();
    }
    std::string payload = arg.ToJson();
    // The payload goes in unquoted because ToJson already returns valid JSON.
    std::fprintf(file_, "{\"frame\":%llu,\"t\":%.4f,\"event\":\"%s\",\"payload\":%s}\n", frame, t,
                 EventName(e), payload.c_str());
    // Flushed per line so a crash still leaves every event before it.
    std::fflush(file_);
}

}  // namespace tw
