/*
 * Turns the text of a level file list into a version and items, tolerating missing or mistyped
 * fields: without an items array the list comes back empty but valid.
 */
#include "game/app/ABFileListJson.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"

namespace tw {

std::optional<ABFileListJson> ABFileListJson::Parse(const std::string& text) {
    if (!engine::JsonNesting::Sane(text)) return std::nullopt;
    // With exceptions off, malformed text yields a discarded value, which is no object and so is
    // refused below.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    ABFileListJson list;
    if (auto v = j.find("version"); v != j.end() && v->is_string()) list.version = *v;
    const auto items = j.find("items");
    if (items == j.end() || !items->is_array()) return list;
    for (const auto& item : *items) {
        if (!item.is_object()) continue;
        const auto file = item.find("file");
        const auto md5 = item.find("md5");
        if (file == item.end() || md5 == item.end() || !file->is_string() || !md5->is_string())
            continue;
        list.items.push_back({*file, *md5});
    }
    return list;
}

}  // namespace tw
