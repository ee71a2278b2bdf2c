#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

namespace tw {

// Path rules, downloads and the file hash of the level-file update.
class AbUtils {
  public:
    // Refusals: replies above these sizes are dropped before anything is written.
    static constexpr std::size_t kMaxLevelFileBytes = 4 << 20;
    static constexpr std::size_t kMaxFileListBytes = 1 << 20;
    static constexpr std::size_t kMaxHashBytes = 256;
    // Bounds every transfer, so a stalled server only ends the update, never play.
    static inline double requestTimeoutSeconds = 10;

    static std::string GetVersionFileName() { return "android_version.txt"; }
    // The build's version text, the server's folder for this build.
    static std::string AppVersion();
    static std::string LocalLevelFolder();    // writable data folder + "/levels/"
    static std::string LocalFileList();       // writable data folder + "/android_version.txt"
    static std::string ShippedLevelFolder();  // read-only data folder + "/android/levels/"
    static std::string ShippedFileList();
    static std::string BuildServerLevelFileFolder(const std::string& serverBaseUrl);
    static std::string VersionFileServer(const std::string& serverBaseUrl);
    static std::string VersionFileHashServer(const std::string& serverBaseUrl);

    // A name the server may give a level file: one path part, no "..", no control characters.
    static bool IsPlainFileName(const std::string& name);
    // Up to 32 lowercase hexadecimal digits, the form GetFileHash writes.
    static bool IsHashText(const std::string& text);
    // The name as one URL path segment.
    static std::string EscapeForUrl(const std::string& name);

    // The MD5 of the file's bytes, each byte in lowercase hexadecimal without a leading zero
    // (0x0a gives "a"); "" for a file that cannot be read.
    static std::string GetFileHash(const std::string& filePath);
    static std::string HashOfBytes(const std::string& bytes);

    // What a fetched body must satisfy before it is written.
    struct CopyRules {
        std::optional<std::string> md5;  // GetFileHash form
        std::size_t maxBytes = kMaxLevelFileBytes;
        std::function<bool(const std::string&)> accept;  // e.g. "parses as a file list"
    };
    using Done = std::function<void(bool written)>;

    // Fetches a server URL or a file:// address; the body is written over the destination
    // (atomically) only when the transfer succeeded and the rules hold. done runs in every
    // case, unless the owning component dies first.
    static engine::Routine Copy(std::string sourceUrl, std::string destinationFilePath,
                                CopyRules rules, Done done);
    // The body of a small text reply; empty optional when the transfer fails.
    static engine::Routine FetchText(std::string url, std::size_t maxBytes,
                                     std::function<void(std::optional<std::string>)> done);
};

}  // namespace tw
