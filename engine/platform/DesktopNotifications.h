#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"
#include "engine/platform/ScheduledNotification.h"

namespace engine {

// Notifications on the desktop, where nothing is shown: the schedule is kept in a JSON file
// (notifications.json in the data folder) so it can be inspected, and each change is logged.
class DesktopNotifications : public Notifications {
  public:
    using NowSource = std::function<std::int64_t()>;

    // Loads the schedule a previous run left; nowUtcMillis dates new entries.
    DesktopNotifications(std::string filePath, NowSource nowUtcMillis);

    void Send(double delaySeconds, const std::string& title, const std::string& text, float red,
              float green, float blue, const std::string& icon) override;
    void CancelAll() override;
    // At start: the notifications whose time came while the game was closed count as shown
    // then; they leave the schedule (and its file), so no later start shows them again.
    std::vector<ScheduledNotification> TakeDue();

    const std::vector<ScheduledNotification>& Pending() const { return pending; }

  private:
    void Save() const;

    std::string path;
    mutable bool failureLogged = false;  // a folder that cannot be written is said once
    NowSource now;
    std::vector<ScheduledNotification> pending;
};

}  // namespace engine
