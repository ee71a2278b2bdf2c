#pragma once

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/platform/KeyValueStore.h"

namespace engine {

// The per-user key-value store kept as one JSON file, "prefs.json", rewritten atomically on
// every Set. Text values are UTF-8 (invalid bytes are saved as U+FFFD). An unreadable or malformed
// file reads as empty and is kept aside as "prefs.json.unreadable-<n>" so nothing the player had is
// ever destroyed. A file nested deeper than any store needs is kept aside the same way, since
// writing it back would overflow the stack. Saving again writes in room kept from the last save,
// so that a record saved while the game plays allocates nothing.
//
// Writing behind (the game's store): a Set makes the file's text and hands it to a writer thread
// of the store's own, which replaces the file as above; the caller waits for no disk. Files are
// written in the order made; a text made while an older one still waits replaces it. Flush waits
// for the last text to be on disk; the destructor flushes.
class FileKeyValueStore : public KeyValueStore {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads <dataDir>/prefs.json; the folder is created if missing.
    explicit FileKeyValueStore(std::string dataDir);
    ~FileKeyValueStore() override;
    FileKeyValueStore(const FileKeyValueStore&) = delete;
    FileKeyValueStore& operator=(const FileKeyValueStore&) = delete;

    // Starts or stops writing behind (stopping flushes first).
    void SetWriteBehind(bool on);
    bool WritesBehind() const { return writer_.joinable(); }
    void Flush() override;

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
    // next successful write. Writing behind, it answers for the writes done so far (Flush first
    // to include the last).
    bool LastWriteOk() const { return lastWriteOk; }

  private:
    void Load();
    void KeepAside(const std::string& reason);
    void Save();
    // The outcome of one write, logged once per spell of failures (on the caller's thread).
    void Report(bool ok, const std::string& error);
    // Reports what the writer finished since the last call.
    void ReportWritten();
    void WriterLoop();

    std::string folder;
    std::string path;
    nlohmann::json values = nlohmann::json::object();
    bool lastWriteOk = true;
    std::string text;  // the file's text, kept between saves

    // Writing behind: the newest text not yet taken by the writer, the one it writes, and what
    // it finished, all under mutex_.
    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string pending_, writing_, writeError_;
    bool hasPending_ = false, busy_ = false, stop_ = false;
    bool written_ = false, failedSince_ = false, latestOk_ = true;
};

}  // namespace engine
