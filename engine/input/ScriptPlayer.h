#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Input;

// Plays an input script into Input, one frame at a time. A script is text, one event a line:
//
//   # comment (also after an event)
//   0.5 tap 540 1200     seconds, then a point in reference pixels (1080×1920, origin top left)
//   2.0 key escape       seconds, then a key name
//
// A tap presses on the first frame whose game time reaches its time and releases on the next
// frame; a key goes down and up the same way. An event due while the previous tap (or the
// same key) is still being released waits one frame, so every press is seen. Events run in
// time order (lines with equal times in file order), so a run is the same every time.
class ScriptPlayer {
  public:
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

    struct Event {
        enum class Kind { Tap, Key };
        double time = 0;
        Kind kind = Kind::Tap;
        Vector2 point;  // reference pixels
        std::string key;
        int line = 0;
    };

    // Reads a script file; false with a message naming the file and line on a fault.
    bool Load(const std::string& file, std::string& error);
    // Parses script text; sourceName names it in messages.
    bool Parse(std::string_view text, std::string& error, const std::string& sourceName = "script");

    // Feeds what is due on the coming frame, which reaches game time frameTime, for a screen
    // of the given pixel size.
    void Advance(double frameTime, int screenWidth, int screenHeight, Input& input);

    const std::vector<Event>& Events() const { return events_; }
    // Every event was played and released.
    bool Finished() const;

  private:
    std::vector<Event> events_;
    size_t next_ = 0;
    bool tapDown_ = false;
    Vector2 tapAt_;
    std::vector<std::string> keysDown_;
};

}  // namespace engine
