#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A read-only .zip archive of data files (minizip): lets an installed tree keep its sprites and
// tables in one compressed file. Safe to read from several threads.
class ZipArchive {
  public:
    // Null (with the reason in error) when the file is missing, not an archive, or its
    // directory is damaged.
    static std::unique_ptr<ZipArchive> Open(const std::string& file, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Contains(const std::string& entry) const { return index_.count(entry) != 0; }
    // The bytes of an entry ("Sprite/apple.svg"); empty optional when absent, damaged (its
    // local header, deflate stream, size or checksum), encrypted, or stored in a way this
    // reader does not inflate.
    std::optional<std::string> Read(const std::string& entry) const;
    // The names of all file entries, in archive order.
    const std::vector<std::string>& Entries() const { return names_; }

    // Writes a new archive of (entry name, bytes), each compressed as tightly as deflate goes,
    // with no time stamps so that the same data makes the same file. False (with the reason in
    // error) on any fault; no half-written archive is left then.
    static bool Create(const std::string& file,
                       const std::vector<std::pair<std::string, std::string>>& entries,
                       std::string* error = nullptr);

  private:
    // Where an entry's record is in the archive's directory, and what it declares.
    struct Place {
        std::uint64_t directoryOffset = 0;
        std::uint64_t number = 0;
        std::uint64_t size = 0;
        bool encrypted = false;
    };
    explicit ZipArchive(void* handle) : zip_(handle) {}
    void* zip_;  // unzFile, kept out of this header
    // Read once at open: lookups and listings never touch the file.
    std::unordered_map<std::string, Place> index_;
    std::vector<std::string> names_;
    mutable std::mutex mutex_;  // minizip keeps one current entry per handle
};

}  // namespace engine
