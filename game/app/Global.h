#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/Clock.h"
#include "game/app/frame/TSingleton.h"
#include "game/app/frame/TimeService.h"

namespace tw {

class ClientApp;
class ConfigManager;
class SaveManager;
class AudioManager;
class AchievementCollector;
class GameManager;
class GameModeSwitch;
class LangManager;
class SocialAndStats;
class AnotherAdManager;

// The process-wide service hub: the managers, built once in a fixed order, and shared helpers.
class Global : public TSingleton<Global> {
  public:
    std::unique_ptr<ConfigManager> configManager;
    engine::Ref<GameManager> gameManager;
    std::unique_ptr<SaveManager> saveManager;
    std::unique_ptr<AudioManager> audioManager;
    std::unique_ptr<AchievementCollector> achievementCollector;
    std::unique_ptr<LangManager> langManager;
    std::unique_ptr<SocialAndStats> socialAndStats;
    std::unique_ptr<AnotherAdManager> adManager;
    engine::Ref<GameModeSwitch> modeSwitch;
    std::int64_t utcTime = 0;
    bool isInited = false;
    int version = 5;
    engine::Ref<engine::GameObject> noticeObj;

    // Builds the managers; called exactly once, by ClientApp::Init.
    void Init(ClientApp& clientApp);
    // Shows already translated text in the notice banner for about two seconds.
    void ShowNotice(const std::string& text);

    // Time operations (see TimeService).
    static int GetTimeDay() { return TimeService::GetTimeDay(); }
    static std::int64_t GetTimeStamp(bool bflag) { return TimeService::GetTimeStamp(bflag); }
    static std::int64_t GetTimeStampOfDate(const engine::CivilTime& date) {
        return TimeService::GetTimeStampOfDate(date);
    }
    static std::int64_t GetTimestamp(const engine::CivilTime& d) {
        return TimeService::GetTimestamp(d);
    }
    // A routine that sets utcTime from the web time service; start it on a component.
    engine::Routine GetUtcTime(std::function<void()> callback) {
        return TimeService::GetUtcTime(std::move(callback), utcTime);
    }

    ~Global();

  private:
    friend class TSingleton<Global>;
    Global();
};

}  // namespace tw
