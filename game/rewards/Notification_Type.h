#pragma once

namespace tw {

// The reminders the game can schedule.
enum class Notification_Type : int { DailyLottery = 0, levelHint = 1 };

}  // namespace tw
