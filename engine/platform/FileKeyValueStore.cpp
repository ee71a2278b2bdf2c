#include "engine/platform/FileKeyValueStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

FileKeyValueStore::FileKeyValueStore(std::string dataDir)
    : folder(std::move(dataDir)), path(Files::Join(folder, kFileName)) {
    // Said at start, once: the player keeps playing, but should know before investing time.
    if (!Files::MakeDirs(folder) || ::access(folder.c_str(), W_OK) != 0) {
        Log::Write("FileKeyValueStore: the data folder ", folder,
                   " cannot be written; progress will not be kept");
        lastWriteOk = false;
    }
    Load();
}

void FileKeyValueStore::Load() {
    if (!Files::Exists(path)) return;
    const auto text = Files::ReadText(path);
    if (!text) {
        KeepAside("cannot be read");
        return;
    }
    if (!JsonNesting::Sane(*text)) {
        KeepAside("nests deeper than " + std::to_string(JsonNesting::kSaneDepth) + " levels");
        return;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        KeepAside(parsed.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return;
    }
    values = std::move(parsed);
}

void FileKeyValueStore::KeepAside(const std::string& reason) {
    // link() refuses an existing name, so an older kept file is never replaced.
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            Log::Write("FileKeyValueStore: ", path, " ", reason, "; kept as ", aside,
                       " and starting empty");
            return;
        }
        if (errno != EEXIST) {
            Log::Write("FileKeyValueStore: ", path, " ", reason, " and cannot be kept aside (",
                       std::strerror(errno), "); starting empty");
            return;
        }
    }
    Log::Write("FileKeyValueStore: ", path, " ", reason, "; too many kept files, starting empty");
}

void FileKeyValueStore::Save() {
    std::string error;
    const bool ok = Files::WriteAtomic(
        path, values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error);
    // Once per spell of failures: a folder that cannot be written fails every save alike.
    if (!ok && lastWriteOk)
        Log::Write("FileKeyValueStore: ", error,
                   "; progress will not be kept until the data folder can be written");
    if (ok && !lastWriteOk) Log::Write("FileKeyValueStore: ", path, " is written again");
    lastWriteOk = ok;
}

bool FileKeyValueStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

std::string FileKeyValueStore::GetString(const std::string& key,
                                         const std::string& fallback) const {
    const auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

void FileKeyValueStore::SetString(const std::string& key, const std::string& value) {
    // The file holds it already: no rewrite, no fsync (a failed write is always tried again).
    if (const auto it = values.find(key); lastWriteOk && it != values.end() && it->is_string() &&
                                          it->get_ref<const std::string&>() == value)
        return;
    values[key] = value;
    Save();
}

int FileKeyValueStore::GetInt(const std::string& key, int fallback) const {
    const auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer()) return fallback;
    const auto wide = it->get<std::int64_t>();
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return fallback;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(wide);
}

void FileKeyValueStore::SetInt(const std::string& key, int value) {
    if (const auto it = values.find(key);
        lastWriteOk && it != values.end() && it->is_number_integer() && *it == value)
        return;
    values[key] = value;
    Save();
}

void FileKeyValueStore::Remove(const std::string& key) {
    if (values.erase(key) > 0) Save();
}

std::string FileKeyValueStore::RawText(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) return "";
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FileKeyValueStore::KeepAside(const std::string& name, const std::string& text) {
    for (int n = 1; n < 10000; ++n) {
        const std::string where = Files::Join(folder, name + "-" + std::to_string(n));
        if (const auto old = Files::ReadBytes(where)) {
            if (*old == text) return where;
            continue;
        }
        if (Files::Exists(where)) continue;
        return Files::WriteAtomic(where, text) ? where : "";
    }
    return "";
}

}  // namespace engine
