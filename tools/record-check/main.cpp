// record-check DATA_DIR: one line "store=<s> record=<r> level=<n> coin=<n> diamond=<n>", where
// store is ok, absent or unreadable and record is ok, absent, unreadable or repaired (a field
// did not read as written). Exit 0 when nothing is unreadable or repaired. Read-only.
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonNesting.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/Files.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/SaveManager.h"

// Works inward through nested layers: the store file, the JSON object in it, the encrypted string
// under the save key, the JSON inside that string and last the typed record. The status words tell
// how far it got.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record-check DATA_DIR\n";
        return 2;
    }
    const std::string path = engine::Files::Join(argv[1], engine::FileKeyValueStore::kFileName);
    std::string store = "absent", record = "absent";
    tw::PlayerDataJson data;
    if (const auto text = engine::Files::ReadText(path)) {
        // The nesting check runs before the parser sees the text. With exceptions off, bad JSON
        // gives a discarded value, which is no object either, so both failures meet in the
        // is_object() test.
        auto j = engine::JsonNesting::Sane(*text) ? nlohmann::json::parse(*text, nullptr, false)
                                                  : nlohmann::json();
        store = j.is_object() ? "ok" : "unreadable";
        const auto save = j.is_object() ? j.find(tw::SaveManager::kSaveKey) : j.end();
        if (j.is_object() && save != j.end()) {
            // Set before decoding starts, so a non-string value, a failed decryption or text that
            // is no JSON object needs no branch of its own.
            record = "unreadable";
            const auto plain = save->is_string() ? tw::SaveManager::RijndaelDecrypt(
                                                       save->get<std::string>(),
                                                       tw::SaveManager::kDefaultCipherKey)
                                                 : std::nullopt;
            const auto r = plain && engine::JsonNesting::Sane(*plain)
                               ? nlohmann::json::parse(*plain, nullptr, false)
                               : nlohmann::json();
            if (r.is_object()) {
                auto strict = tw::PlayerDataJson::FromJson(r);
                record = strict ? "ok" : "repaired";
                // When the strict read gives nothing, data keeps its defaults, and the line
                // printed below shows those.
                if (strict) data = *strict;
            }
        }
    }
    std::cout << "store=" << store << " record=" << record << " level=" << data.level
              << " coin=" << data.coin << " diamond=" << data.diamond << "\n";
    return store == "unreadable" || record == "unreadable" || record == "repaired" ? 1 : 0;
}
