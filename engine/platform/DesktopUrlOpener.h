#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens http and https addresses with xdg-open, passing the address as one argument and never
// through a shell. A "market://details?id=..." store link becomes its web store page; any other
// scheme is refused and logged.
class DesktopUrlOpener : public UrlOpener {
  public:
    // Starts a program with these arguments (argv[0] is the program); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The default launcher spawns the program from PATH and reaps it in the background.
    explicit DesktopUrlOpener(Launcher launcher = {});

    bool Open(const std::string& url) override;

    // The address to hand to the desktop for url, or "" when it must not be opened.
    static std::string DesktopAddress(const std::string& url);

  private:
    Launcher launch;
};

}  // namespace engine
