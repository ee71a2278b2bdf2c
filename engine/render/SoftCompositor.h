#pragma once

#include <cstdint>

namespace engine {

// Copies textures into the software renderer's ARGB8888 target in the cases SDL's own software
// copies are slow at: tinted or faded copies (generic per-pixel code that works through every
// clear pixel too) and turned or scaled ones (temporary surfaces and a rotation pass on every
// call). A straight tinted copy gives the very bytes SDL's blend gives; turned and scaled
// copies sample bilinearly, as a graphics card does, and blend the same way.
class SoftCompositor {
  public:
    // ARGB8888 pixels; pitch in pixels.
    struct Plane {
        std::uint32_t* pixels = nullptr;
        int pitch = 0, width = 0, height = 0;
    };
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    // The from part of src with its top left at (x, y), tinted and faded, inside clip.
    static void CopyTinted(const Plane& src, Box from, Plane& dst, int x, int y, Box clip,
                           Tint tint);
    // The from part of src stretched over the w x h rectangle at (x, y), mirrored top to
    // bottom first when flip, turned by angle degrees clockwise about the rectangle's centre,
    // tinted and faded, inside clip. Pixels whose centres fall inside the turned rectangle are
    // drawn.
    static void CopyTurned(const Plane& src, Box from, Plane& dst, float x, float y, float w,
                           float h, double angle, bool flip, Box clip, Tint tint);

  private:
    // CopyTurned at no angle, each column's source worked out once; false when too wide.
    static bool StretchStraight(const Plane& src, Box from, Plane& dst, float x, float y, float w,
                                float h, bool flip, Box clip, Tint tint);
};

}  // namespace engine
