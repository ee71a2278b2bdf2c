#pragma once

#include <optional>
#include <string>

#include "engine/render/OptionTable.h"

namespace engine {
struct AppOptions;
}

namespace tw {

// The game's own command-line flags (the bots', the ads', the level server's): their table for
// the engine's parser, and their values read back from a run's command line.
struct GameOptions {
    bool autoplay = false;
    std::optional<double> autoplaySkill;  // 0 to 1
    bool autoplayContinue = false;
    bool autoplayChallenge = false;
    std::string autoplayFail;  // the fail plan as given ("3+,4")
    bool adsOff = false;       // --ads none
    std::optional<std::string> levelServer;

    static engine::OptionTable Table();
    static GameOptions Read(const engine::AppOptions& options);
    // Those of the running application; the defaults without one (tests, tools).
    static GameOptions Current();
};

}  // namespace tw
