#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace engine {

// The per-user key-value store kept as one JSON file, "prefs.json", rewritten atomically on
// every Set. Text values are UTF-8 (invalid bytes are saved as U+FFFD). An unreadable or malformed
// file reads as empty and is kept aside as "prefs.json.unreadable-<n>" so nothing the player had is
// ever destroyed. A file nested deeper than any store needs is kept aside the same way, since
// writing it back would overflow the stack. Saving again writes in room kept from the last save,
// so that a record saved while the game plays allocates nothing.
class FileKeyValueStore : public KeyValueStore {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads <dataDir>/prefs.json; the folder is created if missing.
    explicit FileKeyValueStore(std::string dataDir);

    bool HasKey(const std::string& key) const override;
    // A key holding the other kind of value reads as the fallback.
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    void SetInt(const std::string& key, int value) override;
    void Remove(const std::string& key) override;
    std::string RawText(const std::string& key) const override;
    // Written as <dataDir>/<name>-<n>, a new n for each new text.
    std::string KeepAside(const std::string& name, const std::string& text) override;

    const std::string& Path() const { return path; }
    // False once a write has failed (the value is still kept in memory); true again after the
    // next successful write.
    bool LastWriteOk() const { return lastWriteOk; }

  private:
    void Load();
    void KeepAside(const std::string& reason);
    void Save();

    std::string folder;
    std::string path;
    nlohmann::json values = nlohmann::json::object();
    bool lastWriteOk = true;
    std::string text;  // the file's text, kept between saves
};

}  // namespace engine
