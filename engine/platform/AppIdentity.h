#pragma once

#include <string>

namespace engine {

// How the running program names itself to the system: its per-user folder, its name where
// the desktop shows it, and the user agent of its web requests. The program gives it once at
// start-up, before the platform services are made.
struct AppIdentity {
    std::string folder = "game";  // one path part: the user folder's name
    std::string displayName = "Game";
    std::string userAgent = "Game/1";

    static const AppIdentity& Get();
    static void Set(AppIdentity identity);

  private:
    static AppIdentity& Current();
};

}  // namespace engine
