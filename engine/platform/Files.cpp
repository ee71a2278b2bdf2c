/*
 * Wraps the system's file calls so that their faults come back as false or an empty optional.
 * WriteAtomic fills a temporary through WriteAll, renames it over the target and then hands the
 * path to the shared DiskFlusher, so true means replaced but not necessarily flushed yet. The
 * readers refuse folders and repeat interrupted reads; ReadText builds on ReadBytes. Parent and
 * Join work on the text of a path alone.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DiskFlusher.h"

namespace engine {
namespace {

std::atomic<bool> stopBeforeRename{false};
constexpr std::string_view kTempSuffix = ".tmp";

// write may take only part of the bytes, so the loop goes on from where it stopped; after EINTR
// nothing was taken and the same call is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A path made from another in room on the stack, so that a save written again and again
// allocates nothing; a path longer than the room takes the heap.
class PathRoom {
  public:
    PathRoom(std::string_view head, std::string_view tail) {
        // Strictly less leaves a byte for the ending zero: a 1019-byte path with ".tmp" makes 1023
        // and fits, while one byte more goes to the heap.
        if (head.size() + tail.size() < sizeof room_) {
            head.copy(room_, head.size());
            tail.copy(room_ + head.size(), tail.size());
            room_[head.size() + tail.size()] = 0;
        } else {
            long_.assign(head).append(tail);
        }
    }
    const char* c_str() const { return long_.empty() ? room_ : long_.c_str(); }

  private:
    char room_[1024];
    std::string long_;
};

}  // namespace

bool Files::MakeDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories also returns false for a folder that was already there, so the outcome is
    // looked up instead.
    return std::filesystem::is_directory(path, ec);
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // A link is not followed, so one whose target is gone still exists here, and Delete notices if
    // it was left behind.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !Exists(path);
}

std::string Files::TempPathFor(const std::string& path) {
    // Staying in the target's folder keeps the rename from crossing file systems, where it would
    // fail.
    return std::string(path).append(kTempSuffix);
}

void Files::SetStopBeforeRenameForTest(bool stop) {
    stopBeforeRename = stop;
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what, int err) {
        std::string text = what + ": " + std::strerror(err);
        if (error)
            *error = std::move(text);
        else
            Log::Write("Files: ", text);
        return false;
    };
    const PathRoom temp(path, kTempSuffix);
    // O_TRUNC empties a temporary left by an interrupted write.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int openErrno = errno;
        return fail(std::string("cannot create ") + temp.c_str(), openErrno);
    }
    bool ok = WriteAll(fd, bytes);
    const int savedErrno = errno;
    // close stands first so that the descriptor is released even after a failed write; its own
    // failure also keeps the target from being replaced.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(std::string("cannot write ") + temp.c_str(), savedErrno);
    }
    if (stopBeforeRename) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace " + path, renameErrno);
    }
    // The new bytes and the rename survive a crash of the program from here on; the flush to
    // the disk (against a power cut) goes beside the caller.
    DiskFlusher::Shared().Later(path);
    return true;
}

std::optional<std::string> Files::ReadBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size only reserves room; reading goes on to the real end, so a file that grows meanwhile
    // is not cut off.
    if (info.st_size > 0) out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::string> Files::ReadHead(const std::string& path, std::size_t maxBytes,
                                           std::uint64_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    // With maxBytes 100, a 40-byte file gives 40 bytes and a 5000-byte file gives 100, while size
    // says 40 or 5000.
    std::string out(std::min<std::uint64_t>(maxBytes, size), '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Drops the unfilled zeros when the file became shorter during the read.
    out.resize(got);
    return out;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (bytes && bytes->compare(0, 3, "\xEF\xBB\xBF") == 0) bytes->erase(0, 3);
    return bytes;
}

std::string Files::Parent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    // Cutting "/a" at its slash would leave "", the answer for a bare name.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Files::Join(const std::string& folder, const std::string& name) {
    // Adding a slash to an empty folder would turn "x" into "/x", a path from the root.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace engine
