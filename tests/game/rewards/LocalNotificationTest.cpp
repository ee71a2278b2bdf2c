/*
 * Sends pause, focus and quit signals to the reminder component in a small runtime and checks
 * which notification is left pending. ReminderWorld swaps in a notification recorder and a clock
 * that stands still, so delays and due times can be compared exactly. The countdown it holds feeds
 * the component through a callback, and each test changes that number before the signal that makes
 * the component schedule.
 */
#include "game/rewards/LocalNotification.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FixedClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingNotifications.h"

namespace tw {
namespace {

// A runtime with recorded notifications, a fixed clock and the reminder component.
struct ReminderWorld {
    engine::Runtime rt;
    engine::RecordingNotifications* sent = nullptr;
    engine::FixedClock* clock = nullptr;
    LocalNotification* reminder = nullptr;
    std::int64_t countdown = 0;

    ReminderWorld() {
        engine::Platform::ResetToDefaults();
        // The raw pointer is taken before the move, because Platform owns the recorder from then
        // on; the clock below is handed over the same way.
        auto n = std::make_unique<engine::RecordingNotifications>();
        sent = n.get();
        engine::Platform::SetNotifications(std::move(n));
        auto c = std::make_unique<engine::FixedClock>(1'700'000'000'000);
        clock = c.get();
        engine::Platform::SetClock(std::move(c));
        reminder =
            &engine::GameObject::Create("LocalNotification").AddComponent<LocalNotification>();
        // The callback reads the field at the moment of the call, so a test can change countdown
        // after construction and the next scheduling uses the new value.
        reminder->countdownSeconds = [this] { return countdown; };
        rt.Step(1.0 / 60);
        rt.Step(1.0 / 60);
    }
    ~ReminderWorld() {
        rt.Quit();
        engine::Platform::ResetToDefaults();
    }
};

// A countdown above 0 is used as it is: 3 h 20 min gives 12000 s. A countdown of 0 falls back to a
// whole day, 86400 s.
TEST(LocalNotificationTest, TheReminderWaitsForTheFreeSpinOrADay) {
    const struct {
        std::int64_t countdown;
        double delay;
    } cases[] = {
        {3 * 3600 + 20 * 60, 12000}, {0, 86400}, {1, 1}, {23 * 3600 + 59 * 60 + 59, 86399}};
    for (const auto& c : cases) {
        ReminderWorld w;
        w.countdown = c.countdown;
        w.rt.SendApplicationPause(true);
        ASSERT_EQ(w.sent->Pending().size(), 1u) << c.countdown;
        const auto& n = w.sent->Pending()[0];
        EXPECT_DOUBLE_EQ(n.delaySeconds, c.delay);
        EXPECT_EQ(n.title, "Tangy Whirl");
        EXPECT_EQ(n.text, "Today's free Spin is here!");
        EXPECT_FLOAT_EQ(n.red, 1);
        EXPECT_FLOAT_EQ(n.green, 0.3f);
        EXPECT_FLOAT_EQ(n.blue, 0.15f);
        const std::int64_t now = w.clock->NowUtcMillis();
        // The entries are due times in UTC milliseconds, so a 12000 s delay is now + 12,000,000.
        EXPECT_EQ(w.reminder->badgeNumDic[Notification_Type::levelHint],
                  now + static_cast<std::int64_t>(c.delay) * 1000);
        EXPECT_EQ(w.reminder->badgeNumDic[Notification_Type::DailyLottery], now + 12 * 3600000LL);
        // Earliest first.
        const bool hintFirst = c.delay < 12 * 3600;
        // The lottery entry is due in 43200 s, so 12000 s puts levelHint in front and 86400 s puts
        // DailyLottery there.
        EXPECT_EQ(w.reminder->dateList.front(),
                  hintFirst ? Notification_Type::levelHint : Notification_Type::DailyLottery);
    }
}

TEST(LocalNotificationTest, LeavingSchedulesOnceAndComingBackCancels) {
    ReminderWorld w;
    EXPECT_GE(w.sent->CancelAllCount(), 1);  // the start clears what a last run left
    EXPECT_TRUE(w.sent->Pending().empty());  // nothing is pending while the game is in front

    w.rt.SendApplicationPause(true);
    w.rt.SendApplicationPause(false);
    w.rt.SendApplicationPause(true);  // paused twice without regaining focus
    // Sent is checked here rather than Pending, so a second notification that replaced the first
    // would be noticed too.
    EXPECT_EQ(w.sent->Sent().size(), 1u);

    w.rt.SendApplicationFocus(true);
    EXPECT_TRUE(w.sent->Pending().empty());
    w.countdown = 600;
    w.rt.SendApplicationPause(true);
    ASSERT_EQ(w.sent->Pending().size(), 1u);
    EXPECT_DOUBLE_EQ(w.sent->Pending()[0].delaySeconds, 600);

    // Quitting cancels, then schedules one from the current countdown.
    w.countdown = 60;
    w.rt.Quit();
    ASSERT_EQ(w.sent->Pending().size(), 1u);
    EXPECT_DOUBLE_EQ(w.sent->Pending()[0].delaySeconds, 60);
}

}  // namespace
}  // namespace tw
