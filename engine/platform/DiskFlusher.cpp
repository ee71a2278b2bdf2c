#include "engine/platform/DiskFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool FsyncPath(const char* path, bool folder) {
    const int fd = ::open(*path ? path : ".",
                          folder ? O_RDONLY | O_DIRECTORY | O_CLOEXEC : O_RDONLY | O_CLOEXEC);
    // Gone already (a folder cleared, a file replaced and removed): nothing is left to keep.
    if (fd < 0) return errno == ENOENT;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string_view FolderOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

DiskFlusher& DiskFlusher::Shared() {
    static DiskFlusher flusher;
    return flusher;
}

DiskFlusher::DiskFlusher(Sync sync) : sync_(sync ? sync : FsyncPath) {}

DiskFlusher::~DiskFlusher() {
    {
        std::unique_lock lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool DiskFlusher::Queued(std::string_view path, bool folder) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const Slot& s = slots_[(head_ + i) % kSlots];
        if (s.folder == folder && path == s.path) return true;
    }
    return false;
}

const DiskFlusher::Slot& DiskFlusher::Last() const {
    return slots_[(head_ + count_ - 1) % kSlots];
}

void DiskFlusher::Push(std::string_view path, bool folder) {
    // A file waiting anywhere is flushed with its newest bytes; a folder only counts as queued
    // when it is last, or it would be flushed before a file renamed into it after it.
    if (folder ? count_ > 0 && Last().folder && path == Last().path : Queued(path, false)) return;
    Slot& s = slots_[(head_ + count_) % kSlots];
    path.copy(s.path, path.size());
    s.path[path.size()] = 0;
    s.folder = folder;
    ++count_;
}

bool DiskFlusher::SyncNow(const char* path, bool folder) {
    const bool ok = sync_(path, folder);
    ++flushed_;
    if (!ok) {
        std::lock_guard lock(mutex_);
        if (!failed_) {
            std::strncpy(failedPath_, path, kLongestPath - 1);
            failedPath_[kLongestPath - 1] = 0;
            failed_ = true;
        }
    }
    return ok;
}

void DiskFlusher::Later(std::string_view file) {
    ReportFailures();
    const std::string_view folder = FolderOf(file);
    {
        std::unique_lock lock(mutex_);
        // Room for the file and its folder (which is never longer).
        if (!stop_ && file.size() < kLongestPath && count_ + 2 <= kSlots) {
            if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
            // The file before its folder: a folder flushed first could name unflushed bytes.
            Push(file, false);
            Push(folder, true);
            lock.unlock();
            wake_.notify_one();
            return;
        }
    }
    // A full queue, a path too long for a slot, or the process ending: flush here.
    SyncNow(std::string(file).c_str(), false);
    SyncNow(std::string(folder).c_str(), true);
}

bool DiskFlusher::Flush() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return (count_ == 0 && !busy_) || !worker_.joinable(); });
    }
    return !ReportFailures();
}

bool DiskFlusher::ReportFailures() {
    char path[kLongestPath];
    {
        std::unique_lock lock(mutex_);
        if (!failed_) return false;
        std::memcpy(path, failedPath_, kLongestPath);
        failed_ = false;
    }
    Log::Write("Files: cannot flush ", path, " to the disk");
    return true;
}

void DiskFlusher::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return count_ > 0 || stop_; });
        if (count_ == 0 && stop_) break;
        Slot slot = slots_[head_];
        head_ = (head_ + 1) % kSlots;
        --count_;
        busy_ = true;
        lock.unlock();
        SyncNow(slot.path, slot.folder);
        lock.lock();
        busy_ = false;
        if (count_ == 0) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace engine
