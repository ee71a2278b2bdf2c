#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/app/ABItem.h"

namespace tw {

// The level file list ("android_version.txt"): a version text and the hashed level files.
struct ABFileListJson {
    std::string version;
    std::vector<ABItem> items;

    // Empty optional when the text is not a JSON object; items that are not objects with text
    // fields are skipped.
    static std::optional<ABFileListJson> Parse(const std::string& text);
};

}  // namespace tw
