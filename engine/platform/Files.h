#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small file-system helpers for the data folders; every call reports failure instead of throwing.
class Files {
  public:
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool MakeDirs(const std::string& path);
    static bool Exists(const std::string& path);
    // Removes a file or a whole folder tree; true when nothing is left at the path.
    static bool Delete(const std::string& path);
    // Replaces the file so that a crash at any instant leaves either the old or the new bytes:
    // a temporary beside it is written and renamed over; the file and then its folder are
    // flushed to the disk by the DiskFlusher right after (off the caller's thread).
    // A fault goes to error when given, else to the log.
    static bool WriteAtomic(const std::string& path, std::string_view bytes,
                            std::string* error = nullptr);
    // The whole file as bytes; empty optional when it cannot be read.
    static std::optional<std::string> ReadBytes(const std::string& path);
    // At most maxBytes from the start of the file, and its whole size in size; empty optional
    // when it cannot be read.
    static std::optional<std::string> ReadHead(const std::string& path, std::size_t maxBytes,
                                               std::uint64_t& size);
    // Like ReadBytes, without a leading UTF-8 byte-order mark.
    static std::optional<std::string> ReadText(const std::string& path);
    // The folder part of a path ("" for a bare name).
    static std::string Parent(const std::string& path);
    static std::string Join(const std::string& folder, const std::string& name);

    // Test seam: when set, WriteAtomic stops after the written temporary, as if the process died
    // before the rename, and returns false.
    static void SetStopBeforeRenameForTest(bool stop);
    // The temporary WriteAtomic uses for a path.
    static std::string TempPathFor(const std::string& path);
};

}  // namespace engine
