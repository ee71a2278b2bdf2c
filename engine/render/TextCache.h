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

struct SDL_Texture;

namespace engine {

class Font;
class RenderDevice;

// Lines of text rendered white to textures, cached by (text, pixel size) and tinted at draw;
// also measures text. Textures not used for a while are dropped once the cache grows.
class TextCache : public RuntimeModule {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels
        int pad = 0;                // outline pixels around the glyphs on each side
    };
    // A line drawn with a rim: both colours are baked in, the draw only fades it.
    struct Outline {
        int pixels = 0;
        Color fill, edge;
    };

    explicit TextCache(Runtime& runtime);
    ~TextCache() override;

    // Widest line and total height of a block, in units of the font size's pixels.
    Vector2 Measure(std::string_view text, float fontSize);
    // Line advance at a font size.
    float LineHeight(std::string_view text, float fontSize);
    // One line at a pixel size, rendered on first use (white unless outlined); null texture
    // for blank lines.
    const Line& Get(RenderDevice& device, std::string_view text, std::string_view line,
                    int pixelSize, const Outline* outline = nullptr);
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
    // Entries and their keys come from a pool that takes back what is dropped, so a label
    // whose text changes (a score) costs no heap allocation once the cache has been as full.
    std::pmr::monotonic_buffer_resource arena_{256 * 1024};
    std::pmr::unsynchronized_pool_resource pool_{&arena_};
    Map<Entry> lines_{&pool_};
    Map<Vector2> measured_{&pool_};  // layout asks every frame
    std::string key_;                // the key being looked up; its room is kept between calls
    std::string line_;               // a line handed to the font library, likewise
    std::uint64_t frame_ = 0;
};

}  // namespace engine
