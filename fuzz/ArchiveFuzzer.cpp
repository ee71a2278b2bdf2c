// A .zip a player mounts in a data folder: opened as the game opens its archives, then every
// entry read (the first 64, to keep the runs quick).
#include "FuzzSupport.h"
#include "engine/assets/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string file = fuzz::ScratchDir() + "/mounted.zip";
    if (!engine::Files::WriteAtomic(file, fuzz::Text(data, size))) return 0;
    auto archive = engine::ZipArchive::Open(file);
    if (!archive) return 0;
    int read = 0;
    for (const auto& entry : archive->Entries()) {
        if (!archive->Contains(entry)) __builtin_trap();  // listed means found
        if (++read > 64) break;
        if (auto bytes = archive->Read(entry); bytes && bytes->size() > (64u << 20))
            __builtin_trap();  // over the limit yet read
    }
    return 0;
}
