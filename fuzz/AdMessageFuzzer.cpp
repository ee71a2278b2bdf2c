// The messages the native ad bridge sends back ("kind#status#place", "kind#status").
#include "FuzzSupport.h"
#include "game/services/AnotherAdManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string message(fuzz::Text(data, size));
    int kind = 0, status = 0;
    std::string place;
    tw::AnotherAdManager::ParseMessage(message, true, kind, status, place);
    tw::AnotherAdManager::ParseMessage(message, false, kind, status, place);
    return 0;
}
