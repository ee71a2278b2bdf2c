// The save record: "plain\n<JSON>" is enciphered as the game would, "stored\n<text>" is taken as
// the stored text itself. Loaded, used, saved and loaded again.
#include "FuzzSupport.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/data/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const auto [head, body] = fuzz::HeadAndBody(fuzz::Text(data, size));
    engine::MemoryKeyValueStore store;
    const std::string text(body);
    store.SetString(tw::SaveManager::kSaveKey,
                    head == "plain"
                        ? tw::SaveManager::RijndaelEncrypt(text, tw::SaveManager::kDefaultCipherKey)
                        : text);
    std::string saved;
    {
        tw::SaveManager save(&store);
        save.ChangeCoin(7, "fuzz");
        save.SetWeaponUnlock(3);
        save.AddTotalSignin();
        save.SaveData();
        saved = store.GetString(tw::SaveManager::kSaveKey);
    }
    // A record once saved loads as it was saved, without repairs.
    tw::SaveManager again(&store);
    again.SaveData();
    if (store.GetString(tw::SaveManager::kSaveKey) != saved) __builtin_trap();
    return 0;
}
