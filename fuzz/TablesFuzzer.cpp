// A table of Config/ as a damaged data folder or a hot update may hold it: "<table name>\n<JSON>"
// stands in for that one table over the shipped data, then every table is loaded as at start.
#include <algorithm>
#include <array>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"

namespace {
constexpr std::array<const char*, 15> kTables = {
    "achievement_list",    "audio_list",     "challenge_list",
    "dailyLottery_config", "fruit_list",     "game_config",
    "juiceLottery_config", "juice_list",     "lang",
    "level_list",          "names",          "sign_config",
    "skill_list",          "weapon_catalog", "weapon_list"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    static const std::vector<std::string> shipped = engine::Resources::DefaultRoots();
    const auto [head, body] = fuzz::HeadAndBody(fuzz::Text(data, size));
    const auto* named = std::find(kTables.begin(), kTables.end(), head);
    const std::string table = named != kTables.end()
                                  ? *named
                                  : kTables[std::hash<std::string_view>{}(head) % kTables.size()];
    const std::string root = fuzz::FreshDir("tables");
    engine::Files::MakeDirs(root + "/Config");
    engine::Files::WriteAtomic(root + "/Config/" + table + ".json", body);
    std::vector<std::string> roots{root};
    roots.insert(roots.end(), shipped.begin(), shipped.end());
    engine::Resources::SetRoots(roots);

    engine::MemoryKeyValueStore store;
    tw::SaveManager save(&store);
    tw::ConfigManager config(save);
    tw::ConfigManager::LoadNames();
    tw::ConfigManager::LoadLang();
    return 0;
}
