#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Color.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font;

// Renders lines of text off the frame path: one thread with its own opened font sizes turns
// queued lines into surfaces the render thread takes back to upload. Jobs carry their text in
// fixed room, so asking and taking back allocate nothing.
class TextWorker {
  public:
    // A rim drawn around the glyphs, both colours baked in.
    struct Outline {
        int pixels = 0;
        Color fill, edge;
    };
    static constexpr int kCapacity = 64;
    static constexpr std::size_t kMaxKey = 320, kMaxLine = 192;

    struct Done {
        char key[kMaxKey] = {};  // the caller's, handed back as given
        std::size_t keyLength = 0;
        SDL_Surface* surface = nullptr;  // null when the line could not be rendered
        int pixelSize = 0, pad = 0, rimPixels = 0, lineSkip = 0;
        std::string_view Key() const { return {key, keyLength}; }
    };

    TextWorker();
    // Stops the thread, closes its fonts and frees surfaces never taken back.
    ~TextWorker();
    TextWorker(const TextWorker&) = delete;
    TextWorker& operator=(const TextWorker&) = delete;

    // Queues line in font at pixelSize (white, or outlined when outline is given); false when
    // the queue is full or the key or line is too long for the room (render it another way).
    bool Submit(std::string_view key, const Font& font, std::string_view line, int pixelSize,
                const Outline* outline);
    // Takes back one finished line; false when none is ready. The caller owns the surface.
    bool TakeDone(Done& out);
    // Blocks until every queued line has been rendered.
    void WaitIdle();

    // One line rendered the way the cache and the worker both do: white glyphs, or the rim
    // with the fill blended on top in one surface (pad: rim pixels on each side).
    static SDL_Surface* Render(TTF_Font* font, const char* utf8, const Outline* outline, int& pad);

  private:
    struct Job {
        char key[kMaxKey];
        std::size_t keyLength = 0;
        char line[kMaxLine + 1];
        const Font* font = nullptr;
        int pixelSize = 0;
        bool outlined = false;
        Outline outline;
    };
    struct Opened {
        const Font* font = nullptr;
        int pixelSize = 0;
        TTF_Font* ttf = nullptr;
        std::uint64_t lastUsed = 0;
    };
    void Run();
    TTF_Font* Open(const Font& font, int pixelSize);

    mutable std::mutex mutex_;
    std::condition_variable work_, finished_;
    std::array<Job, kCapacity> jobs_;
    std::array<Done, kCapacity> done_;
    int jobHead_ = 0, jobCount_ = 0, doneHead_ = 0, doneCount_ = 0;
    bool working_ = false, stopping_ = false;
    // The thread's own font sizes: a font object is used by one thread only.
    std::array<Opened, 8> opened_;
    std::uint64_t uses_ = 0;
    std::thread thread_;
};

}  // namespace engine
