/*
 * Derives dates and timestamps from the platform clock and reads the current UTC time from a web
 * service. GetUtcTime is a coroutine that sends the request, waits for it and passes the body to
 * ReadWebReply, which finds the time field and leaves its text to ParseWebUtc. Parsing failures
 * travel back as nullopt, so the caller's value is written only with a usable time or, when the
 * request fails, with the local clock's.
 */
#include "game/app/frame/TimeService.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace tw {
namespace {

// Nearest whole multiple of unit; halves go away from zero.
std::int64_t RoundDiv(std::int64_t value, std::int64_t unit) {
    // The remainder takes the sign of value, hence the two tests: 1500 by 1000 gives q 1, r 500
    // and so 2; -1500 gives q -1, r -500 and so -2.
    const std::int64_t q = value / unit, r = value % unit;
    if (2 * r >= unit) return q + 1;
    if (2 * r <= -unit) return q - 1;
    return q;
}

// Reads exactly n digits at text[pos].
bool Digits(const std::string& text, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > text.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

int TimeService::GetTimeDay() {
    const auto now = engine::Platform::GetClock().NowLocal();
    return now.year * 10000 + now.month * 100 + now.day;
}

std::int64_t TimeService::GetTimeStamp(bool bflag) {
    const std::int64_t millis = engine::Platform::GetClock().NowUtcMillis();
    return bflag ? RoundDiv(millis, 1000) : millis;
}

std::int64_t TimeService::GetTimeStampOfDate(const engine::CivilTime& date) {
    const std::int64_t millis = engine::Clock::ToEpochSeconds(date) * 1000 + date.millisecond;
    return RoundDiv(millis, 1000);
}

std::int64_t TimeService::GetTimestamp(const engine::CivilTime& d, bool isUtc) {
    const std::int64_t seconds = isUtc ? engine::Clock::ToEpochSeconds(d)
                                       : engine::Platform::GetClock().LocalToUtcSeconds(d);
    return seconds * 1000 + d.millisecond;
}

std::int64_t TimeService::GetTimestampNow() {
    return GetTimestamp(engine::Platform::GetClock().NowLocal());
}

std::optional<std::int64_t> TimeService::ParseWebUtc(const std::string& reply) {
    std::string text;
    for (char c : reply) {
        if (c == 'Z') continue;
        // "2024-03-05T17:09Z" becomes "2024-03-05-17:09", the 16 characters whose fixed positions
        // are checked below.
        text += c == 'T' ? '-' : c;
    }
    engine::CivilTime t;
    if (text.size() != 16 || !Digits(text, 0, 4, t.year) || text[4] != '-' ||
        !Digits(text, 5, 2, t.month) || text[7] != '-' || !Digits(text, 8, 2, t.day) ||
        text[10] != '-' || !Digits(text, 11, 2, t.hour) || text[13] != ':' ||
        !Digits(text, 14, 2, t.minute))
        return std::nullopt;
    // The month is tested first, so DaysInMonth is only asked about months 1 to 12.
    if (t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > engine::Clock::DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59)
        return std::nullopt;
    return engine::Clock::ToEpochSeconds(t) * 1000;
}

std::optional<std::int64_t> TimeService::ReadWebReply(const std::string& body) {
    // Nesting is measured first: the log line below writes the value out, once per level.
    auto reply = engine::JsonNesting::Sane(body) ? nlohmann::json::parse(body, nullptr, false)
                                                 : nlohmann::json();
    if (!reply.is_object()) {
        engine::Log::Write("GetUtcTime: the reply is not a JSON object");
        return std::nullopt;
    }
    auto it = reply.find("currentDateTime");
    if (it == reply.end()) return std::nullopt;
    auto millis = it->is_string() ? ParseWebUtc(it->get<std::string>()) : std::nullopt;
    if (!millis) {
        // The replace handler stops dump from throwing on invalid UTF-8 in the reply.
        std::string shown = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (shown.size() > 60) shown = shown.substr(0, 60) + "...";
        engine::Log::Write("GetUtcTime: unreadable currentDateTime ", shown);
    }
    return millis;
}

engine::Routine TimeService::GetUtcTime(std::function<void()> callback, std::int64_t& utcTime) {
    auto request =
        engine::Platform::Http().Get(timeServerBaseAddress + kUtcTimePath, kRequestTimeoutSeconds);
    // A named awaitable: GCC 12 destroys a temporary one holding a lambda twice.
    const engine::WaitUntil done{[request] { return request->IsDone(); }};
    co_await done;
    if (request->HasError()) {
        utcTime = GetTimestampNow();
        co_return;
    }
    const auto millis = ReadWebReply(request->Body());
    if (!millis) co_return;
    // utcTime is a reference written after the suspension, and it is set before callback runs so
    // that the callback can read the new value.
    utcTime = *millis;
    if (callback) callback();
}

}  // namespace tw
