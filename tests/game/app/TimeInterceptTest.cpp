/*
 * Tests two free offers: a daily spin, due 24 hours after a stored date and time, and a weekly
 * draw, due when the stored date is seven or more days away. Each test fixes the local clock, puts
 * a text in the save data, calls TimeIntercept and reads its flags. A spin that is not yet due
 * also reports the seconds left through a callback. An empty or unreadable text counts as due.
 */
#include "game/app/TimeIntercept.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/DataTestWorld.h"

namespace tw {
namespace {

using testing::DataTestWorld;

struct TimeInterceptTest : ::testing::Test {
    DataTestWorld world;
    SaveManager save;
    TimeIntercept* ti = nullptr;
    std::vector<float> countdowns;

    TimeInterceptTest() {
        world.SetLocal({2024, 3, 5, 17, 9, 41});
        ti = &engine::GameObject::Create("UIPanelSwitch").AddComponent<TimeIntercept>();
        ti->saveManager = &save;
        // Calls are collected in a list, so a test can tell no report at all from a report of
        // zero.
        ti->setDailyFreeLotteryCD = [this](float cd) { countdowns.push_back(cd); };
    }

    // The local time that many seconds before the test's "now".
    static std::string SpinTextSecondsAgo(std::int64_t seconds) {
        // Subtracting in epoch seconds carries across days and months. A negative argument gives a
        // later time: -3600 yields 18:09:41 on the same day.
        return TimeIntercept::FormatDateTime(engine::Clock::FromEpochSeconds(
            engine::Clock::ToEpochSeconds({2024, 3, 5, 17, 9, 41}) - seconds));
    }
};

TEST_F(TimeInterceptTest, DailyFreeSpinIsDueOneDayAfterTheLastOne) {
    const struct {
        std::string stored;
        bool due;
        float countdown;  // when not due
    } cases[] = {
        {"", true, 0},
        {SpinTextSecondsAgo(23 * 3600 + 59 * 60), false, 60},
        {SpinTextSecondsAgo(5 * 3600 + 10 * 60), false, 18 * 3600 + 50 * 60},
        {SpinTextSecondsAgo(24 * 3600 - 1), false, 1},
        {SpinTextSecondsAgo(24 * 3600), true, 0},
        {SpinTextSecondsAgo(30 * 24 * 3600), true, 0},
        {SpinTextSecondsAgo(-3600), false, 25 * 3600},  // the clock was set back
        {"garbage", true, 0},
        {"32/01/2024/10/00/00", true, 0},
        {"05/03/2024", true, 0},
        {"05/03/2024/17/09/xx", true, 0},
    };
    // The countdown is 86400 minus the seconds elapsed: 23 h 59 min is 86340, which leaves 60. A
    // stored time one hour ahead gives -3600 elapsed and so 90000, or 25 hours.
    for (const auto& c : cases) {
        save.playerData.last_freeLottery_date = c.stored;
        countdowns.clear();
        ti->GetFreeDailyLotteryTime();
        EXPECT_EQ(ti->isDailyFreeLottery, c.due) << c.stored;
        if (!c.due) {
            ASSERT_EQ(countdowns.size(), 1u) << c.stored;
            EXPECT_FLOAT_EQ(countdowns[0], c.countdown) << c.stored;
        } else {
            EXPECT_TRUE(countdowns.empty()) << c.stored;
        }
    }
    // These fields hold the current time, not the stored text, and keep their leading zeros.
    EXPECT_EQ(ti->currentHoursTime, "05/03/2024/17/09/41");
    EXPECT_EQ(ti->dailyYear, "2024");
    EXPECT_EQ(ti->dailyMouth, "03");
    EXPECT_EQ(ti->dailyDay, "05");
    EXPECT_EQ(ti->dailyHours, "17");
}

TEST_F(TimeInterceptTest, CountdownIgnoresTheFractionOfTheCurrentSecond) {
    save.playerData.last_freeLottery_date = SpinTextSecondsAgo(23 * 3600 + 59 * 60);
    // The clock now reads 41.9 seconds while the stored text has whole seconds only. Counting the
    // fraction would give 59.1 instead of 60.
    world.SetLocal({2024, 3, 5, 17, 9, 41}, 900);
    ti->GetFreeDailyLotteryTime();
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_FLOAT_EQ(countdowns[0], 60);
    EXPECT_EQ(ti->currentHoursDiff, 0);
}

TEST_F(TimeInterceptTest, UsingTheFreeSpinStoresNowAndStartsAFullDay) {
    world.SetLocal({2024, 3, 5, 7, 3, 9});
    ti->SaveFreeTimeFunc();
    EXPECT_EQ(save.GetLastFreeLotteryDate(), "05/03/2024/07/03/09");
    EXPECT_FALSE(ti->isDailyFreeLottery);
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_FLOAT_EQ(countdowns[0], 24 * 3600);
    EXPECT_FLOAT_EQ(ti->dailyFreeLotteryCD, 24 * 3600);
    // Reading the stored JSON shows that the date was written through to the store and not only
    // changed in memory.
    EXPECT_EQ(nlohmann::json::parse(world.StoredJson())["last_freeLottery_date"],
              "05/03/2024/07/03/09");
}

// Only dates are compared here, and a text must have exactly three parts. The daily format with a
// time is therefore unreadable and counts as due, even though its date is today.
TEST_F(TimeInterceptTest, WeeklyFreeDrawIsDueAfterSevenDays) {
    const struct {
        std::string stored;
        bool due;
    } cases[] = {
        {"", true},
        {"05/03/2024", false},
        {"28/02/2024", false},  // 6 days, across a leap day
        {"27/02/2024", true},   // 7 days
        {"01/01/2024", true},
        {"12/03/2024", true},  // 7 days ahead: the difference counts either way
        {"11/03/2024", false},
        {"5/3/2024", false},   // parts are plain numbers
        {"30/02/2024", true},  // no such day: unreadable
        {"05-03-2024", true},
        {"05/03/2024/10/00/00", true},
    };
    for (const auto& c : cases) {
        save.playerData.last_weaponLottery_date = c.stored;
        ti->GetFreeWeaponLotteryTime();
        EXPECT_EQ(ti->isFreeLottery, c.due) << c.stored;
    }
    EXPECT_EQ(ti->currentDateTime, "05/03/2024");
    EXPECT_EQ(ti->year, "2024");
    EXPECT_EQ(ti->mouth, "03");
    EXPECT_EQ(ti->day, "05");
}

TEST_F(TimeInterceptTest, UsingTheFreeDrawStoresToday) {
    world.SetLocal({2024, 3, 5, 0, 20, 0});  // 4 March in UTC
    ti->SaveTimeFunc();
    EXPECT_EQ(save.GetLastWeaponLotteryDate(), "05/03/2024");
    EXPECT_FALSE(ti->isFreeLottery);
    // This moves the clock to 12 March, 00:20 local, exactly seven days after the stored date.
    world.AdvanceSeconds(7 * 24 * 3600);
    ti->GetFreeWeaponLotteryTime();
    EXPECT_TRUE(ti->isFreeLottery);
}

TEST(TimeInterceptTextTest, StoredTextsRoundTrip) {
    const engine::CivilTime t{2024, 3, 5, 17, 9, 41};
    EXPECT_EQ(TimeIntercept::FormatDateTime(t), "05/03/2024/17/09/41");
    EXPECT_EQ(TimeIntercept::FormatDate(t), "05/03/2024");
    auto back = TimeIntercept::ParseDateTime("05/03/2024/17/09/41");
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::Clock::ToEpochSeconds(*back), engine::Clock::ToEpochSeconds(t));
    // Values out of range, such as day 0 or minute 60, are refused and not carried over into a
    // neighbouring day or hour.
    EXPECT_FALSE(TimeIntercept::ParseDate("00/03/2024"));
    EXPECT_FALSE(TimeIntercept::ParseDateTime("05/03/2024/17/60/00"));
}

}  // namespace
}  // namespace tw
