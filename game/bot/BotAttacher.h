#pragma once

namespace tw {

// Puts the bots for --autoplay onto the objects they drive, through the owners' attach hooks.
class BotAttacher {
  public:
    // Called once by the start-up code; each bot still checks the command line as it attaches.
    static void Install();
};

}  // namespace tw
