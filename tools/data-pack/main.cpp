// data-pack: packs a data folder into the one compressed archive an installed game reads its
// tables, templates, scenes and sprites from.
//
// Usage: data-pack OUT.zip FOLDER
// Every file below FOLDER joins under its relative name ("Sprite/apple.svg"), in name order,
// except the authors' README.md notes. Exits non-zero on any fault, leaving no archive.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ZipArchive.h"
#include "engine/platform/Files.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fprintf(stderr, "usage: data-pack OUT.zip FOLDER\n");
        return 2;
    }
    const fs::path root = argv[2];
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().filename() == "README.md") continue;
        names.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    if (ec || names.empty()) {
        std::fprintf(stderr, "data-pack: cannot list %s\n", argv[2]);
        return 1;
    }
    std::sort(names.begin(), names.end());
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& name : names) {
        auto bytes = engine::Files::ReadBytes((root / name).string());
        if (!bytes) {
            std::fprintf(stderr, "data-pack: cannot read %s\n", name.c_str());
            return 1;
        }
        entries.emplace_back(name, std::move(*bytes));
    }
    std::string error;
    if (!engine::ZipArchive::Create(argv[1], entries, &error)) {
        std::fprintf(stderr, "data-pack: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
