#pragma once

#include <vector>

#include "engine/platform/Notifications.h"
#include "engine/platform/ScheduledNotification.h"

namespace engine {

// Notifications that only remember the calls, for tests.
class RecordingNotifications : public Notifications {
  public:
    void Send(double delaySeconds, const std::string& title, const std::string& text, float red,
              float green, float blue, const std::string& icon) override {
        ScheduledNotification n{delaySeconds, 0, title, text, red, green, blue, icon};
        sent.push_back(n);
        pending.push_back(n);
    }
    void CancelAll() override {
        pending.clear();
        ++cancelAllCount;
    }

    // Every Send so far, and those not cancelled since.
    const std::vector<ScheduledNotification>& Sent() const { return sent; }
    const std::vector<ScheduledNotification>& Pending() const { return pending; }
    int CancelAllCount() const { return cancelAllCount; }

  private:
    std::vector<ScheduledNotification> sent, pending;
    int cancelAllCount = 0;
};

}  // namespace engine
