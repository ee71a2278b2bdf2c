/*
 * Sends each line to one process-wide sink, or to standard error while that sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so logging works during static initialisation too.
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::Line(std::string_view text) {
    auto& sink = CurrentSink();
    if (sink) {
        sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

Log::Sink Log::SetSink(Sink sink) {
    auto old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine
