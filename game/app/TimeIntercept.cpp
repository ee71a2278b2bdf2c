/*
 * Compares the last-use dates held by the save manager with the local clock and sets the flags
 * that say whether a free spin or a free weapon draw is due. The Get methods refresh the text
 * fields and then run the check; the Save methods store the current time first and then run the
 * same check, so the flags follow the new record. The spin runs on elapsed time, a full 24 hours,
 * while the weapon draw counts calendar days. A missing or unreadable record makes either one due.
 */
#include "game/app/TimeIntercept.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/SaveManager.h"

namespace tw {
namespace {

constexpr int kSecondsPerDay = 24 * 3600;

std::string Two(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

std::string Four(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", v);
    return buffer;
}

// Empty parts are kept, so n slashes give n + 1 parts: "1//2" gives "1", "" and "2". The count
// check in FromParts relies on this to refuse texts with extra or missing slashes.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto slash = text.find('/', start);
        // Without a further slash the length is huge, and substr cuts it off at the end of the
        // text.
        parts.push_back(text.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

bool Number(const std::string& part, int& out) {
    if (part.empty()) return false;
    // from_chars would accept a leading minus, so anything but digits is refused first; this is
    // why FromParts needs no lower bound for hour, minute and second.
    for (char c : part)
        if (c < '0' || c > '9') return false;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // A number too large for int sets ec and is refused.
    return ec == std::errc() && ptr == part.data() + part.size();
}

// Parts day, month, year [, hour, minute, second] as a valid calendar time.
std::optional<engine::CivilTime> FromParts(const std::vector<std::string>& parts, bool withTime) {
    if (parts.size() != (withTime ? 6u : 3u)) return std::nullopt;
    engine::CivilTime t;
    if (!Number(parts[0], t.day) || !Number(parts[1], t.month) || !Number(parts[2], t.year))
        return std::nullopt;
    if (withTime &&
        (!Number(parts[3], t.hour) || !Number(parts[4], t.minute) || !Number(parts[5], t.second)))
        return std::nullopt;
    // The month range is tested before DaysInMonth is called, so that call sees only months 1 to
    // 12. 29/02/2023 fails here, 29/02/2024 passes.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > engine::Clock::DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    t.weekday = engine::Clock::Weekday(t.year, t.month, t.day);
    return t;
}

}  // namespace

std::string TimeIntercept::FormatDateTime(const engine::CivilTime& t) {
    return Two(t.day) + "/" + Two(t.month) + "/" + Four(t.year) + "/" + Two(t.hour) + "/" +
           Two(t.minute) + "/" + Two(t.second);
}

std::string TimeIntercept::FormatDate(const engine::CivilTime& t) {
    return Two(t.day) + "/" + Two(t.month) + "/" + Four(t.year);
}

std::optional<engine::CivilTime> TimeIntercept::ParseDateTime(const std::string& text) {
    return FromParts(Split(text), true);
}

std::optional<engine::CivilTime> TimeIntercept::ParseDate(const std::string& text) {
    return FromParts(Split(text), false);
}

void TimeIntercept::GetFreeDailyLotteryTime() {
    const auto now = engine::Platform::GetClock().NowLocal();
    dailyYear = Four(now.year);
    dailyMouth = Two(now.month);
    dailyDay = Two(now.day);
    dailyHours = Two(now.hour);
    dailyMinute = Two(now.minute);
    dailySecond = Two(now.second);
    currentHoursTime = FormatDateTime(now);
    DailyFreeLottery();
}

// The time is stored before the check, which reads it back and starts a countdown of about 86400
// seconds. Without a save manager nothing is stored, and the check finds the spin still due.
void TimeIntercept::SaveFreeTimeFunc() {
    currentHoursTime = FormatDateTime(engine::Platform::GetClock().NowLocal());
    if (saveManager)
        saveManager->SetLastFreeLotteryDate(currentHoursTime);
    else
        engine::Log::Line("TimeIntercept: no save record to store the free spin in");
    DailyFreeLottery();
}

void TimeIntercept::DailyFreeLottery() {
    const std::string stored = saveManager ? saveManager->GetLastFreeLotteryDate() : "";
    beforeHoursStr = stored.empty() ? std::vector<std::string>{} : Split(stored);
    const auto before = stored.empty() ? std::nullopt : FromParts(beforeHoursStr, true);
    // Returns without touching minute, secound, currentHoursDiff or the countdown, which keep
    // their earlier values.
    if (!before) {
        isDailyFreeLottery = true;
        return;
    }
    // Both sides are local wall-clock times, compared as such.
    const auto now = engine::Platform::GetClock().NowLocal();
    // The stored text has whole seconds, so only the current time adds milliseconds. Stored
    // 10:00:00 and read the next day at 09:59:59.500, this is 86399 * 1000 + 500 = 86399500, still
    // short of 86400000; elapsedSeconds is then 86399 and the countdown 1.
    const std::int64_t elapsedMillis =
        (engine::Clock::ToEpochSeconds(now) - engine::Clock::ToEpochSeconds(*before)) * 1000 +
        now.millisecond;
    const std::int64_t elapsedSeconds = elapsedMillis / 1000;  // toward zero
    // Both are totals since the last spin, not clock parts: 90000 seconds give minute 1500 and
    // secound 90000, and currentHoursDiff becomes 1 * 24 = 24.
    minute = static_cast<int>(elapsedSeconds / 60);
    secound = static_cast<int>(elapsedSeconds);
    currentHoursDiff = static_cast<int>(elapsedSeconds / kSecondsPerDay) * 24;
    if (elapsedMillis >= static_cast<std::int64_t>(kSecondsPerDay) * 1000) {
        isDailyFreeLottery = true;
        return;
    }
    isDailyFreeLottery = false;
    dailyFreeLotteryCD = static_cast<float>(kSecondsPerDay - elapsedSeconds);
    if (setDailyFreeLotteryCD) setDailyFreeLotteryCD(dailyFreeLotteryCD);
}

void TimeIntercept::GetFreeWeaponLotteryTime() {
    const auto today = engine::Platform::GetClock().NowLocal();
    year = Four(today.year);
    mouth = Two(today.month);
    day = Two(today.day);
    currentDateTime = FormatDate(today);
    IsFreeLottery();
}

void TimeIntercept::SaveTimeFunc() {
    currentDateTime = FormatDate(engine::Platform::GetClock().NowLocal());
    if (saveManager)
        saveManager->SetLastWeaponLotteryDate(currentDateTime);
    else
        engine::Log::Line("TimeIntercept: no save record to store the free draw in");
    IsFreeLottery();
}

void TimeIntercept::IsFreeLottery() {
    const std::string stored = saveManager ? saveManager->GetLastWeaponLotteryDate() : "";
    beforeDateStr = stored.empty() ? std::vector<std::string>{} : Split(stored);
    const auto before = stored.empty() ? std::nullopt : FromParts(beforeDateStr, false);
    if (!before) {
        isFreeLottery = true;
        return;
    }
    const auto today = engine::Platform::GetClock().NowLocal();
    const auto days =
        std::llabs(engine::Clock::DaysFromCivil(today.year, today.month, today.day) -
                   engine::Clock::DaysFromCivil(before->year, before->month, before->day));
    // Only dates count, not the time of day: from 25/02/2024 to 03/03/2024 is 4 + 3 = 7 days, so
    // the draw is due. The difference is absolute, so a stored date seven days ahead also counts.
    isFreeLottery = days >= 7;
}

}  // namespace tw
