#pragma once

#include "engine/render/OptionTable.h"

namespace engine {
struct AppOptions;
}

namespace tw {

// Development builds only: registers the developer tools and attaches them to the play scene
// as it wakes (the level list, the piece skip, the cheat gesture and the editor keys).
class DevTools {
  public:
    // Command-line flags of development builds: "--level N" chooses level N at start,
    // "--editor-keys" activates the editor keys.
    static engine::OptionTable Options();
    // The level number of "--level", or 0 when it is absent; -1 (said on stderr) when it is
    // not a level number.
    static int LevelOption(const engine::AppOptions& options);
    static void RegisterComponents();
    static void Install();
};

}  // namespace tw
