/*
 * Runs one thread that turns SVG texts into surfaces. A job goes from Submit through the jobs_
 * ring to Run, which puts its result in the done_ ring for TakeDone or Deliver to collect. One
 * mutex guards both rings, the counters and the flags, and is released while a picture is being
 * rasterised.
 */
#include "engine/render/RasterWorker.h"

#include <SDL.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace engine {

RasterWorker::RasterWorker() : thread_([this] { Run(); }) {}

// The flag is set under the lock so that the thread cannot miss it between testing its condition
// and going to sleep. Once the thread is joined, the results left can be freed without locking.
RasterWorker::~RasterWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    thread_.join();
    for (int i = 0; i < doneCount_; ++i) {
        Done& d = done_[(doneHead_ + i) % kCapacity];
        if (d.surface) SDL_FreeSurface(d.surface);
        d = Done{};
    }
}

std::uint64_t RasterWorker::Submit(std::weak_ptr<Sprite> sprite,
                                   std::shared_ptr<const std::string> svg, int width, int height) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Room is kept for every result, so the thread never waits for the taker.
        if (stopping_ || jobCount_ + doneCount_ + (working_ ? 1 : 0) >= kCapacity) return 0;
        ticket = nextTicket_++;
        // The first free slot lies behind the queued jobs: with head 1020 and 6 jobs it is 1026 %
        // 1024 = 2.
        Job& j = jobs_[(jobHead_ + jobCount_) % kCapacity];
        j.sprite = std::move(sprite);
        j.svg = std::move(svg);
        j.width = width;
        j.height = height;
        j.ticket = ticket;
        ++jobCount_;
    }
    work_.notify_one();
    return ticket;
}

bool RasterWorker::TakeDone(Done& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (doneCount_ == 0) return false;
    Done& d = done_[doneHead_];
    out = std::move(d);
    // Moving a raw pointer only copies it, so the slot is reset to leave a single owner of the
    // surface.
    d = Done{};
    doneHead_ = (doneHead_ + 1) % kCapacity;
    --doneCount_;
    return true;
}

long RasterWorker::Deliver(RenderDevice& device, long maxPixels) {
    long uploaded = 0;
    Done d;
    // The budget is tested before taking, so no raster is taken and then left over, and the last
    // one may overshoot it.
    while ((maxPixels <= 0 || uploaded < maxPixels) && TakeDone(d)) {
        if (auto sprite = d.sprite.lock())
            uploaded += sprite->Install(device, d.surface, d.width, d.height, d.ticket);
        else if (d.surface)
            SDL_FreeSurface(d.surface);
        d = Done{};
    }
    return uploaded;
}

void RasterWorker::Wait(std::uint64_t ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Tickets rise in queue order, so a later finished ticket also proves this one done; ticket 0
    // returns at once.
    finished_.wait(lock, [&] { return finishedTicket_ >= ticket || stopping_; });
}

void RasterWorker::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return (jobCount_ == 0 && !working_) || stopping_; });
}

int RasterWorker::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobCount_ + doneCount_ + (working_ ? 1 : 0);
}

void RasterWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        // Stopping wins over queued jobs, which are then dropped.
        work_.wait(lock, [&] { return stopping_ || jobCount_ > 0; });
        if (stopping_) return;
        Job job = std::move(jobs_[jobHead_]);
        jobs_[jobHead_] = Job{};
        jobHead_ = (jobHead_ + 1) % kCapacity;
        --jobCount_;
        // While being rasterised the job is in neither ring; this flag keeps it counted for
        // Submit, WaitIdle and Busy.
        working_ = true;
        lock.unlock();
        // A sprite dropped meanwhile needs no raster.
        SDL_Surface* surface = job.sprite.expired() || !job.svg
                                   ? nullptr
                                   : SpriteCache::ForDrawing(SpriteCache::RasterizeSvg(
                                         *job.svg, job.width, job.height));
        job.svg.reset();
        lock.lock();
        working_ = false;
        Done& d = done_[(doneHead_ + doneCount_) % kCapacity];
        d.sprite = std::move(job.sprite);
        d.surface = surface;
        d.width = job.width;
        d.height = job.height;
        d.ticket = job.ticket;
        ++doneCount_;
        finishedTicket_ = job.ticket;
        finished_.notify_all();
    }
}

}  // namespace engine
