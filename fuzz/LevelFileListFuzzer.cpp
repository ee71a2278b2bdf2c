// The level-file list the level server sends.
#include "FuzzSupport.h"
#include "game/app/ABFileListJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    tw::ABFileListJson::Parse(std::string(fuzz::Text(data, size)));
    return 0;
}
