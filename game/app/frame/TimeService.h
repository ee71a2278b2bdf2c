#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/platform/Clock.h"

namespace tw {

// The calendar and timestamp operations of the service hub, over the platform clock, and the
// web time request.
class TimeService {
  public:
    // Base address of the public time service; the request goes to this + kUtcTimePath.
    static inline std::string timeServerBaseAddress = "http://worldclockapi.com";
    static constexpr const char* kUtcTimePath = "/api/json/utc/now";
    static constexpr double kRequestTimeoutSeconds = 10;

    // Today's local date as yyyyMMdd, e.g. 20240305.
    static int GetTimeDay();
    // Now (UTC) since 1970-01-01 00:00 UTC: seconds when bflag, else milliseconds; rounded.
    static std::int64_t GetTimeStamp(bool bflag);
    // Whole seconds from 1970-01-01 00:00 to the calendar time date (no zone applied), rounded
    // by its milliseconds.
    static std::int64_t GetTimeStampOfDate(const engine::CivilTime& date);
    // Milliseconds since 1970-01-01 00:00 UTC of d as an instant: a local time (isUtc false)
    // is converted to UTC first. Truncated.
    static std::int64_t GetTimestamp(const engine::CivilTime& d, bool isUtc = false);
    // The instant of the local clock now, as GetTimestamp gives it.
    static std::int64_t GetTimestampNow();

    // Asks the time service for the current UTC time. On a failed request utcTime becomes
    // GetTimestampNow() and callback is not called; on a reply with "currentDateTime"
    // utcTime becomes that time and callback runs; otherwise nothing changes. utcTime must
    // outlive the routine.
    static engine::Routine GetUtcTime(std::function<void()> callback, std::int64_t& utcTime);

    // "2024-03-05T17:09Z" (or the text after replacing "T" by "-" and dropping "Z") read as
    // yyyy-MM-dd-HH:mm UTC, in milliseconds since 1970; nothing when it does not match.
    static std::optional<std::int64_t> ParseWebUtc(const std::string& text);
    // The instant of a time-service reply body ({"currentDateTime": ...}); nothing when it has
    // none (a damaged one is logged).
    static std::optional<std::int64_t> ReadWebReply(const std::string& body);
};

}  // namespace tw
