#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// The one log of the process: plain text lines at a single level.
class Log {
  public:
    using Sink = std::function<void(std::string_view)>;

    // Writes one line (no trailing newline needed).
    static void Line(std::string_view text);

    // Replaces where lines go; an empty sink restores standard error. Returns the old sink.
    static Sink SetSink(Sink sink);

    // Builds a line from any streamable parts: Log::Write("AdStatusListen: ", msg).
    template <typename... Parts>
    static void Write(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        Line(out.str());
    }
};

}  // namespace engine
