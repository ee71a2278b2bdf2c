#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "game/rewards/Notification_Type.h"

namespace tw {

// Schedules the free-spin reminder whenever the game leaves the foreground or quits, and
// cancels every scheduled reminder whenever the game comes back.
class LocalNotification : public engine::Component {
  public:
    static constexpr const char* kTitle = "Tangy Whirl";
    static constexpr const char* kText = "Today's free Spin is here!";
    static constexpr float kRed = 1, kGreen = 0.3f, kBlue = 0.15f;
    static constexpr const char* kIcon = "bell";
    static constexpr std::int64_t kDaySeconds = 24 * 3600;

    std::int64_t juiceHintDate = 0;  // UTC milliseconds
    bool isPass = true;
    bool isFocus = true;
    std::map<Notification_Type, std::int64_t> badgeNumDic;  // due times, UTC milliseconds
    std::vector<Notification_Type> dateList;                // ordered by due time
    bool isPause = true;

    // Seconds left on the main menu's free-spin countdown (hour, minute, secound); tests
    // replace it.
    std::function<std::int64_t()> countdownSeconds = MainMenuCountdown;

    // The reminder's delay: the countdown, or a whole day when the spin is already there.
    static std::int64_t DelaySeconds(std::int64_t countdown);
    static std::int64_t MainMenuCountdown();

    void SendNotifications();
    void ClearAll();

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace tw
