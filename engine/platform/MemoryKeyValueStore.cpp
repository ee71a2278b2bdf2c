/*
 * Keeps text and int values in memory, each key holding one value of either kind. Writing replaces
 * a value of the other kind, while reading a key as the wrong kind gives the fallback. SetString,
 * SetInt and Remove each add one to writeCount.
 */
#include "engine/platform/MemoryKeyValueStore.h"

#include <nlohmann/json.hpp>

namespace engine {

bool MemoryKeyValueStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

std::string MemoryKeyValueStore::GetString(const std::string& key,
                                           const std::string& fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : fallback;
}

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    ++writeCount;
}

int MemoryKeyValueStore::GetInt(const std::string& key, int fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const auto* number = std::get_if<int>(&it->second);
    return number ? *number : fallback;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    ++writeCount;
}

void MemoryKeyValueStore::Remove(const std::string& key) {
    values.erase(key);
    // Counts even when the key was absent.
    ++writeCount;
}

// A text comes back quoted and escaped as JSON, an int as bare digits, so "5" and 5 stay apart.
std::string MemoryKeyValueStore::RawText(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) return "";
    if (const auto* number = std::get_if<int>(&it->second)) return std::to_string(*number);
    return nlohmann::json(std::get<std::string>(it->second))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Tries name-1, name-2 and so on until a free name or an equal text turns up: a different text
// under name-1 sends the new one to name-2.
std::string MemoryKeyValueStore::KeepAside(const std::string& name, const std::string& text) {
    for (int n = 1;; ++n) {
        const std::string where = name + "-" + std::to_string(n);
        auto it = kept.find(where);
        if (it == kept.end()) {
            kept.emplace(where, text);
            return where;
        }
        if (it->second == text) return where;
    }
}

}  // namespace engine
