#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextWorker.h"

struct SDL_Texture;

namespace engine {

class Font;
class RenderDevice;

// Lines of text rendered white to textures, cached by (text, pixel size) and tinted at draw;
// a size not rendered yet is rendered by a worker thread while another stands in, unless the
// frame must be exact; also measures text. Textures not used for a while are dropped once the cache
// grows.
class TextCache : public RuntimeModule {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels
        int pad = 0;                // outline pixels around the glyphs on each side
        int pixelSize = 0;          // the size it was rendered at
        int lineSkip = 0;           // the font's line advance at that size
    };
    // A line drawn with a rim: both colours are baked in, the draw only fades it.
    using Outline = TextWorker::Outline;

    explicit TextCache(Runtime& runtime);
    ~TextCache() override;

    // Widest line and total height of a block, in units of the font size's pixels.
    Vector2 Measure(std::string_view text, float fontSize);
    // Line advance at a font size.
    float LineHeight(std::string_view text, float fontSize);
    // One line at a pixel size, rendered on first use (white unless outlined); null texture
    // for blank lines. Unless exact, a line drawn before at another size is returned instead
    // (its pixelSize says which; drawn scaled) while the worker renders this size.
    const Line& Get(RenderDevice& device, std::string_view text, std::string_view line,
                    int pixelSize, const Outline* outline = nullptr, bool exact = true);
    // Uploads lines the worker rendered; with background, starts the worker if it is not
    // running. The render system calls it before each frame.
    void BeginFrame(RenderDevice& device, bool background);
    // Blocks until the worker is idle and uploads what it rendered.
    void WaitForLines(RenderDevice& device);
    // Splits a block into lines.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Calls fn(line) for each line of a block, as SplitLines splits it, without a list.
    template <typename F>
    static void ForEachLine(std::string_view text, F&& fn) {
        std::size_t start = 0;
        while (true) {
            const std::size_t nl = text.find('\n', start);
            std::string_view line =
                text.substr(start, nl == std::string_view::npos ? nl : nl - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            fn(line);
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    }

    // Drops textures unused for a while; called once a frame.
    void EndFrame();
    size_t Size() const { return lines_.size(); }

  private:
    Vector2 MeasureNow(std::string_view text, float fontSize);
    struct Entry {
        Line line;
        std::weak_ptr<char> life;
        std::uint64_t lastUsed = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <typename V>
    using Map = std::pmr::unordered_map<std::pmr::string, V, KeyHash, std::equal_to<>>;
    // The size a line (font, rim and text) was last rendered at, and whether the worker is
    // rendering it at another.
    struct Recent {
        int pixelSize = 0, rimPixels = 0;
        bool pending = false;
    };
    using LineMap = Map<Entry>;
    using RecentMap = Map<Recent>;
    static bool Valid(const Entry& e, const std::weak_ptr<char>& life);
    void Remember(const std::string& anySize, int pixelSize, int rimPixels,
                  RecentMap::iterator recent);
    static void Upload(RenderDevice& device, struct SDL_Surface* surface, Line& line);
    const Line& Store(std::string_view key, const Entry& e, LineMap::iterator at);
    // Entries and their keys come from a pool that takes back what is dropped, so a label
    // whose text changes (a score) costs no heap allocation once the cache has been as full.
    std::pmr::monotonic_buffer_resource arena_{256 * 1024};
    std::pmr::unsynchronized_pool_resource pool_{&arena_};
    Map<Entry> lines_{&pool_};
    Map<Vector2> measured_{&pool_};  // layout asks every frame
    RecentMap recent_{&pool_};
    std::unique_ptr<TextWorker> worker_;
    std::string key_;                // the key being looked up; its room is kept between calls
    std::string line_;               // a line handed to the font library, likewise
    std::string anySize_, standIn_;  // keys of a line at any size and at the stand-in's
    std::uint64_t frame_ = 0;
};

}  // namespace engine
