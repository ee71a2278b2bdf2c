#pragma once

#include "engine/platform/AppIdentity.h"
#include "engine/render/OptionTable.h"

namespace engine {
class Application;
}

namespace tw {

// Everything the game does before its first frame: registers every component type, installs
// the desktop services, opens the trace, answers --validate, and loads the start scene.
class GameBootstrap {
  public:
    static void Run(engine::Application& app);
    // How the game names itself: its user folder, its name on the desktop, its user agent.
    static engine::AppIdentity Identity();
    // The command-line flags the game reads beyond the engine's own.
    static engine::OptionTable Options();
    // Only the component registrations (tests and tools that read scene data).
    static void RegisterAllComponents();
};

}  // namespace tw
