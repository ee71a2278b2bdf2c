/*
 * Renders text lines to surfaces, on the calling thread through Render or on a thread of its own.
 * Submit copies a job into a ring, Run takes the oldest, renders it with the mutex released and
 * puts the result in a second ring, from which TakeDone hands it out. The mutex guards both rings,
 * their counts and the flags, while the opened fonts are the thread's alone until it is joined.
 */
#include "engine/render/TextWorker.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/FontLibrary.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c, float alpha) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(alpha)};
}

}  // namespace

SDL_Surface* TextWorker::Render(TTF_Font* f, const char* s, const Outline* o, int& pad) {
    pad = 0;
    const FontLibrary& ttf = FontLibrary::Opened();
    if (!o) return ttf.RenderUTF8_Blended(f, s, SDL_Color{255, 255, 255, 255});
    // One surface, so that a fading label shows no seams where separate copies would overlap.
    pad = std::max(1, o->pixels);
    ttf.SetFontOutline(f, pad);
    SDL_Surface* back = ttf.RenderUTF8_Blended(f, s, ToSdl(o->edge, o->edge.a));
    // The outline is a setting of the font itself, so it must be back at 0 before the fill is
    // drawn and for whoever uses the font next.
    ttf.SetFontOutline(f, 0);
    SDL_Surface* front = ttf.RenderUTF8_Blended(f, s, ToSdl(o->fill, 1));
    if (!back || !front) {
        if (back) SDL_FreeSurface(back);
        if (front) SDL_FreeSurface(front);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    // The rim widens the back surface on every side, so with a pad of 3 the fill goes to (3, 3) to
    // line up with it.
    SDL_Rect at{pad, pad, front->w, front->h};
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
    return back;
}

// The thread may enter Run before this constructor returns, so the members Run uses must be
// initialised ahead of thread_.
TextWorker::TextWorker() : thread_([this] { Run(); }) {}

// A job under way is finished and queued ones are dropped. After the join no lock is needed, and
// results nobody took still own surfaces to free.
TextWorker::~TextWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    thread_.join();
    for (int i = 0; i < doneCount_; ++i) {
        Done& d = done_[(doneHead_ + i) % kCapacity];
        if (d.surface) SDL_FreeSurface(d.surface);
        d.surface = nullptr;
    }
    for (Opened& o : opened_)
        if (o.ttf) Font::Close(o.ttf);
}

// Key, line and outline are copied, so the caller may reuse them at once; the font is kept by
// address and must outlive the job.
bool TextWorker::Submit(std::string_view key, const Font& font, std::string_view line,
                        int pixelSize, const Outline* outline) {
    if (key.size() > kMaxKey || line.size() > kMaxLine || pixelSize <= 0) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Room is kept for every result, so the thread never waits for the taker.
        if (stopping_ || jobCount_ + doneCount_ + (working_ ? 1 : 0) >= kCapacity) return false;
        // With a capacity of 4, say, and slot 0 being rendered, jobHead_ is 1 and at most two jobs
        // are queued here, so the write reaches slot 3 and never wraps to 0.
        Job& j = jobs_[(jobHead_ + jobCount_) % kCapacity];
        std::memcpy(j.key, key.data(), key.size());
        j.keyLength = key.size();
        std::memcpy(j.line, line.data(), line.size());
        j.line[line.size()] = 0;
        j.font = &font;
        j.pixelSize = pixelSize;
        j.outlined = outline != nullptr;
        if (outline) j.outline = *outline;
        ++jobCount_;
    }
    work_.notify_one();
    return true;
}

bool TextWorker::TakeDone(Done& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (doneCount_ == 0) return false;
    Done& d = done_[doneHead_];
    out = d;
    // The surface now belongs to the caller; the slot must not keep a second pointer to it.
    d.surface = nullptr;
    doneHead_ = (doneHead_ + 1) % kCapacity;
    --doneCount_;
    return true;
}

// Idle means rendered, not taken: the results still wait for TakeDone.
void TextWorker::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return (jobCount_ == 0 && !working_) || stopping_; });
}

// Without a match, an empty or the least recently used slot is taken and its font closed. A failed
// open leaves the slot empty, so the next job of that size tries again.
TTF_Font* TextWorker::Open(const Font& font, int pixelSize) {
    ++uses_;
    Opened* slot = &opened_[0];
    for (Opened& o : opened_) {
        if (o.ttf && o.font == &font && o.pixelSize == pixelSize) {
            o.lastUsed = uses_;
            return o.ttf;
        }
        if (!o.ttf || o.lastUsed < slot->lastUsed) slot = &o;
    }
    if (slot->ttf) Font::Close(slot->ttf);
    *slot = Opened{&font, pixelSize, font.OpenAnother(pixelSize), uses_};
    return slot->ttf;
}

void TextWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        work_.wait(lock, [&] { return stopping_ || jobCount_ > 0; });
        if (stopping_) return;
        // The job stays in its slot while it is rendered: Submit never writes there, since
        // it counts the job as working.
        Job& job = jobs_[jobHead_];
        jobHead_ = (jobHead_ + 1) % kCapacity;
        --jobCount_;
        working_ = true;
        lock.unlock();
        int pad = 0;
        TTF_Font* f = Open(*job.font, job.pixelSize);
        const int lineSkip = f ? FontLibrary::Opened().FontLineSkip(f) : 0;
        SDL_Surface* surface =
            f ? Render(f, job.line, job.outlined ? &job.outline : nullptr, pad) : nullptr;
        lock.lock();
        working_ = false;
        // Published even without a surface, so that the taker learns the job has ended.
        Done& d = done_[(doneHead_ + doneCount_) % kCapacity];
        std::memcpy(d.key, job.key, job.keyLength);
        d.keyLength = job.keyLength;
        d.surface = surface;
        d.pixelSize = job.pixelSize;
        d.pad = pad;
        d.lineSkip = lineSkip;
        d.rimPixels = job.outlined ? job.outline.pixels : 0;
        ++doneCount_;
        finished_.notify_all();
    }
}

}  // namespace engine
