#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Decides whether an SVG text may reach the rasteriser, and at what size: a truncated, hostile
// or absurd file is refused with a reason (the sprite then reads as missing) instead of being
// drawn half, at a size no memory holds, or from a broken outline.
class SvgCheck {
  public:
    // Larger than any sprite of ours at any pixel density we rasterise for.
    static constexpr double kMaxSide = 4096;
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxElements = 20000;
    static constexpr std::size_t kMaxBytes = 4u << 20;

    struct Result {
        std::string fault;  // empty when the file is fine
        double width = 0, height = 0;
        bool Ok() const { return fault.empty(); }
    };

    // The size is the root's width and height (plain or "px"), else its view box's.
    static Result Check(std::string_view text);
    // Path data ("M0 0 L10 10 Z"): commands with their right number of arguments. Empty is
    // fine (it draws nothing).
    static bool PathDataOk(std::string_view d, std::string* why = nullptr);
};

}  // namespace engine
