// The challenge ranking record: "plain\n<JSON>" is enciphered as the game would, "stored\n<text>"
// is taken as the stored text itself. Loaded, saved and loaded again.
#include "FuzzSupport.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "game/challenge/ChallengeToptenPlayer.h"
#include "game/challenge/ChallengeToptenSave.h"
#include "game/data/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const auto [head, body] = fuzz::HeadAndBody(fuzz::Text(data, size));
    const std::string text(body);
    std::string why;
    if (auto model = tw::ChallengeToptenSaveModel::FromText(text, why))
        for (const auto& row : model->players) tw::ChallengeToptenPlayer::FromRowString(row);
    engine::MemoryKeyValueStore store;
    store.SetString(tw::ChallengeToptenSave::kToptenKey,
                    head == "plain" ? tw::SaveManager::RijndaelEncrypt(
                                          text, tw::ChallengeToptenSave::kDefaultCipherKey)
                                    : text);
    tw::ChallengeToptenSave save(&store);
    save.Load();
    if (!save.json) return 0;
    save.Save();
    const std::string saved = store.GetString(tw::ChallengeToptenSave::kToptenKey);
    // A table once saved loads and saves as it was.
    tw::ChallengeToptenSave again(&store);
    again.Load();
    if (!again.json) __builtin_trap();
    again.Save();
    if (store.GetString(tw::ChallengeToptenSave::kToptenKey) != saved) __builtin_trap();
    return 0;
}
