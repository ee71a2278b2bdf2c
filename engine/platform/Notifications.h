#pragma once

#include <string>

namespace engine {

// Local notifications shown by the system while the game is in the background.
class Notifications {
  public:
    virtual ~Notifications() = default;
    // Schedules one notification delaySeconds from now; the small icon is the named icon
    // tinted with the colour (components 0-1).
    virtual void Send(double delaySeconds, const std::string& title, const std::string& text,
                      float red, float green, float blue, const std::string& icon) = 0;
    // Cancels every notification of the game that has not been shown.
    virtual void CancelAll() = 0;
};

}  // namespace engine
