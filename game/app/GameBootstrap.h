#pragma once

#include <set>
#include <string>

namespace engine {
class Application;
}

namespace tw {

// Everything the game does before its first frame: registers every component type, installs
// the desktop services, opens the trace, answers --validate, and loads the start scene.
class GameBootstrap {
  public:
    static void Run(engine::Application& app);
    // The command-line flags the game reads beyond the engine's own.
    static std::set<std::string> Flags();
    // The flags that run without a window (the balance simulator and its workers).
    static std::set<std::string> HeadlessFlags();
    // What --help says of each of Flags(), one "  --flag ARG  what" line each.
    static std::string FlagHelp();
    // Only the component registrations (tests and tools that read scene data).
    static void RegisterAllComponents();
};

}  // namespace tw
