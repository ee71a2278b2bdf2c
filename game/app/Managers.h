#pragma once

#include "game/app/Global.h"

namespace tw {

// How components reach the process-wide managers: each answer is null while the manager is
// absent (before start-up, after shutdown, in tests and tools that build only some of them).
class Managers {
  public:
    static ConfigManager* Config() {
        return Exists() ? Global::Singleton().configManager.get() : nullptr;
    }
    static SaveManager* Save() {
        return Exists() ? Global::Singleton().saveManager.get() : nullptr;
    }
    static AudioManager* Audio() {
        return Exists() ? Global::Singleton().audioManager.get() : nullptr;
    }
    static AchievementCollector* Achievements() {
        return Exists() ? Global::Singleton().achievementCollector.get() : nullptr;
    }
    static LangManager* Lang() {
        return Exists() ? Global::Singleton().langManager.get() : nullptr;
    }
    static SocialAndStats* Stats() {
        return Exists() ? Global::Singleton().socialAndStats.get() : nullptr;
    }
    static AnotherAdManager* Ads() {
        return Exists() ? Global::Singleton().adManager.get() : nullptr;
    }
    static GameManager* Game() {
        return Exists() ? Global::Singleton().gameManager.Get() : nullptr;
    }

  private:
    static bool Exists() { return Global::Exists(); }
};

}  // namespace tw
