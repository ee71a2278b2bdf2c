#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<bool> stopBeforeRename{false};
constexpr std::string_view kTempSuffix = ".tmp";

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

bool SyncFolder(const char* folder) {
    const int fd = ::open(*folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A path made from another in room on the stack, so that a save written again and again
// allocates nothing; a path longer than the room takes the heap.
class PathRoom {
  public:
    PathRoom(std::string_view head, std::string_view tail) {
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

// The folder part as Files::Parent gives it.
std::string_view ParentOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

bool Files::MakeDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !Exists(path);
}

std::string Files::TempPathFor(const std::string& path) {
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
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int openErrno = errno;
        return fail(std::string("cannot create ") + temp.c_str(), openErrno);
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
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
    // Without this the rename itself may be lost on power failure.
    if (!SyncFolder(PathRoom(ParentOf(path), {}).c_str()))
        Log::Write("Files: cannot sync the folder of ", path);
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

std::optional<std::string> Files::ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (bytes && bytes->compare(0, 3, "\xEF\xBB\xBF") == 0) bytes->erase(0, 3);
    return bytes;
}

std::string Files::Parent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Files::Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace engine
