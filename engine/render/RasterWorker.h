#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace engine {

class RenderDevice;
class Sprite;

// Rasterises sprites off the frame path: one thread turns queued SVG texts into surfaces that
// the render thread takes back to upload (textures belong to the renderer's thread). The queue
// is a fixed ring, so asking and taking back allocate nothing.
class RasterWorker {
  public:
    struct Done {
        std::weak_ptr<Sprite> sprite;
        SDL_Surface* surface = nullptr;  // null when the text could not be rasterised
        int width = 0, height = 0;       // as asked
        std::uint64_t ticket = 0;
    };
    // Room for every sprite read while loading, each queued ahead of its first draw.
    static constexpr int kCapacity = 1024;

    RasterWorker();
    // Stops the thread; surfaces never taken back are freed.
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // Queues svg at width x height for sprite; returns its ticket, or 0 when the queue is full
    // (ask again later).
    std::uint64_t Submit(std::weak_ptr<Sprite> sprite, std::shared_ptr<const std::string> svg,
                         int width, int height);
    // Takes back one finished raster; false when none is ready. The caller owns the surface.
    bool TakeDone(Done& out);
    // Hands finished rasters to their sprites for the device, until about maxPixels have been
    // uploaded (0: all that are ready); returns the pixels uploaded.
    long Deliver(RenderDevice& device, long maxPixels);
    // Blocks until the job with this ticket has been rasterised (jobs finish in order).
    void Wait(std::uint64_t ticket);
    // Blocks until every queued job has been rasterised.
    void WaitIdle();
    // Jobs queued or being rasterised, and finished ones not taken back.
    int Busy() const;

  private:
    struct Job {
        std::weak_ptr<Sprite> sprite;
        std::shared_ptr<const std::string> svg;
        int width = 0, height = 0;
        std::uint64_t ticket = 0;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable work_, finished_;
    std::array<Job, kCapacity> jobs_;
    std::array<Done, kCapacity> done_;
    int jobHead_ = 0, jobCount_ = 0, doneHead_ = 0, doneCount_ = 0;
    bool working_ = false, stopping_ = false;
    std::uint64_t nextTicket_ = 1, finishedTicket_ = 0;
    std::thread thread_;
};

}  // namespace engine
