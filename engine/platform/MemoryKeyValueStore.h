#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/platform/KeyValueStore.h"

namespace engine {

// A key-value store that lives only as long as the object; for tests and headless runs.
class MemoryKeyValueStore : public KeyValueStore {
  public:
    bool HasKey(const std::string& key) const override;
    // A key holding the other kind of value reads as the fallback.
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    void SetInt(const std::string& key, int value) override;
    void Remove(const std::string& key) override;
    std::string RawText(const std::string& key) const override;
    // Kept as "<name>-<n>" in KeptAside().
    std::string KeepAside(const std::string& name, const std::string& text) override;

    const std::map<std::string, std::string>& KeptAside() const { return kept; }

    // Number of Set calls so far, for tests that count writes.
    int WriteCount() const { return writeCount; }

  private:
    std::map<std::string, std::variant<std::string, int>> values;
    std::map<std::string, std::string> kept;
    int writeCount = 0;
};

}  // namespace engine
