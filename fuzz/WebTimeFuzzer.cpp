// The time service's reply body.
#include "FuzzSupport.h"
#include "game/app/frame/TimeService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string body(fuzz::Text(data, size));
    // The same text goes through both readers; their results are dropped, as only surviving the
    // input matters.
    tw::TimeService::ReadWebReply(body);
    tw::TimeService::ParseWebUtc(body);
    return 0;
}
