// The store file as a damaged disk or an attacker may leave it: loaded, written back, read again.
#include "FuzzSupport.h"
#include "engine/platform/FileKeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string dir = fuzz::FreshDir("store");
    engine::Files::WriteAtomic(dir + "/prefs.json", fuzz::Text(data, size));
    engine::FileKeyValueStore store(dir);
    store.GetString("save");
    store.GetInt("level");
    store.RawText("save");
    store.SetString("save", "kept");  // writes back everything that loaded
    // Whatever the file held, what the game writes must read back.
    if (engine::FileKeyValueStore(dir).GetString("save") != "kept") __builtin_trap();
    return 0;
}
