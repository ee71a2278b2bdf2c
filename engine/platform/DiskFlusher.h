#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <thread>

namespace engine {

// Makes replaced files durable on a worker thread: a save costs its caller the write and the
// rename (which a crash of the program already survives), while the flush to the disk that
// guards against a power cut (10 ms and more a file on a busy disk) happens beside it.
class DiskFlusher {
  public:
    // How a file (folder false) or a folder is flushed; true when it went well.
    using Sync = bool (*)(const char* path, bool folder);

    // The process's flusher; it flushes what is left when the process ends.
    static DiskFlusher& Shared();

    explicit DiskFlusher(Sync sync = nullptr);
    ~DiskFlusher();
    DiskFlusher(const DiskFlusher&) = delete;
    DiskFlusher& operator=(const DiskFlusher&) = delete;

    // Queues the file and then its folder. A file already waiting is not queued again (its
    // one flush covers every write before it); when the queue is full the caller flushes.
    // Allocates nothing once the worker runs (but for a path of kLongestPath or more).
    void Later(std::string_view file);
    // Waits until everything queued before the call is on disk; false when a flush failed
    // since the last call (the paths are logged).
    bool Flush();
    // Flushes done so far (files and folders).
    long Flushed() const { return flushed_.load(); }

    static constexpr std::size_t kSlots = 32;
    static constexpr std::size_t kLongestPath = 1024;

  private:
    struct Slot {
        char path[kLongestPath];
        bool folder = false;
    };
    bool Queued(std::string_view path, bool folder) const;
    const Slot& Last() const;
    void Push(std::string_view path, bool folder);
    bool SyncNow(const char* path, bool folder);
    void Work();
    // Logs a failed flush since the last report; true when there was one.
    bool ReportFailures();

    Sync sync_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::array<Slot, kSlots> slots_{};
    std::size_t head_ = 0, count_ = 0;
    bool busy_ = false, stop_ = false;
    std::thread worker_;
    std::atomic<long> flushed_{0};
    bool failed_ = false;  // guarded by mutex_, like failedPath_
    char failedPath_[kLongestPath] = {};
};

}  // namespace engine
