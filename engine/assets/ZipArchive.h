#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A read-only .zip archive of data files (libzip): lets an installed tree keep its sprites and
// tables in one compressed file. Safe to read from several threads.
class ZipArchive {
  public:
    // Null (with the reason in error) when the file is missing or not an archive.
    static std::unique_ptr<ZipArchive> Open(const std::string& file, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Contains(const std::string& entry) const;
    // The bytes of an entry ("Sprite/apple.svg"); empty optional when absent or damaged.
    std::optional<std::string> Read(const std::string& entry) const;
    // The names of all file entries, in archive order.
    std::vector<std::string> Entries() const;

    // Writes a new archive of (entry name, bytes), each compressed as tightly as deflate goes,
    // with no time stamps so that the same data makes the same file. False (with the reason in
    // error) on any fault; no half-written archive is left then.
    static bool Create(const std::string& file,
                       const std::vector<std::pair<std::string, std::string>>& entries,
                       std::string* error = nullptr);

  private:
    explicit ZipArchive(void* handle) : zip_(handle) {}
    void* zip_;  // zip_t*, kept out of this header
    mutable std::mutex mutex_;
};

}  // namespace engine
