#include "engine/platform/MemoryKeyValueStore.h"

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

}  // namespace engine
