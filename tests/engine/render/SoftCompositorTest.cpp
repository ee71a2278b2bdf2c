/*
 * Checks the software copying routines on small in-memory pictures. The tests write ARGB pixels
 * into Pixels, hand planes over them to SoftCompositor and read the target afterwards. Tinted
 * copies are measured against SDL's own blit, turned and stretched ones against colours worked out
 * by hand, and clipping by looking for untouched pixels. The last test turns to SpriteCache and
 * the surfaces it prepares for drawing.
 */
#include "engine/render/SoftCompositor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/SpriteCache.h"

using engine::SoftCompositor;
using engine::SpriteCache;

namespace {

struct Pixels {
    int width, height;
    std::vector<Uint32> data;
    Pixels(int w, int h, Uint32 fill = 0) : width(w), height(h), data(w * h, fill) {}
    // A view, not a copy: writes through the plane land in data, so this object must outlive it.
    SoftCompositor::Plane Plane() { return {data.data(), width, width, height}; }
    Uint32& At(int x, int y) { return data[y * width + x]; }
};

}  // namespace

// Tinted and faded copies must give exactly the bytes SDL's own blend gives, since a captured
// frame is compared with earlier ones.
TEST(SoftCompositorTest, TintedCopiesMatchSdlsBlendByteForByte) {
    const SoftCompositor::Tint tints[] = {{255, 255, 255, 128},
                                          {255, 58, 106, 217},
                                          {0, 0, 0, 255},
                                          {12, 200, 99, 1},
                                          {255, 255, 254, 255}};
    std::mt19937 rng(7);
    for (const auto& t : tints) {
        Pixels src(16, 9), ours(16, 9);
        for (Uint32& p : src.data) {
            // About a quarter of the pixels are opaque and a quarter fully clear; the rest take a
            // random alpha.
            const Uint32 pick = rng() % 4;
            const Uint32 a = pick == 0 ? 255 : pick == 1 ? 0 : rng() & 255;
            p = (a << 24) | (rng() & 0xffffff);
        }
        for (Uint32& p : ours.data) p = rng() | 0xff000000;
        std::vector<Uint32> theirs = ours.data;
        // Both surfaces wrap the vectors without copying: the pitch of 64 is 16 pixels of 4 bytes,
        // and the blit writes straight into theirs.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data.data(), 16, 9, 32, 64,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), 16, 9, 32, 64,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(s, t.r, t.g, t.b);
        SDL_SetSurfaceAlphaMod(s, t.a);
        // Placed at (3, 2), the copy overhangs the target, so only 13 by 7 pixels land and
        // clipping is compared too.
        SDL_Rect at{3, 2, 16, 9};
        SDL_BlitSurface(s, nullptr, d, &at);
        auto plane = ours.Plane();
        SoftCompositor::CopyTinted(src.Plane(), {0, 0, 16, 9}, plane, 3, 2, {0, 0, 16, 9}, t);
        // All 144 pixels are compared, also those outside the copy, with the alpha byte masked
        // off.
        for (int i = 0; i < 16 * 9; ++i)
            ASSERT_EQ(ours.data[i] & 0xffffff, theirs[i] & 0xffffff)
                << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << "," << int(t.a)
                << " pixel " << i;
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);
    }
}

// A 4x2 picture, red on the left and blue on the right, opaque, copied into an 8x8 target.
TEST(SoftCompositorTest, TurnedCopiesLandWhereTheTurnPutsThem) {
    const Uint32 red = 0xffff0000, blue = 0xff0000ff, green = 0xff00ff00, back = 0xff000000;
    Pixels picture(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.At(x, y) = x < 2 ? red : blue;
    // Without an odd corner, a half turn would look the same as a left to right mirroring.
    picture.At(0, 0) = green;  // the top left corner
    struct Case {
        const char* what;
        double angle;
        bool flip;
        // Expected colour at some target pixels.
        std::vector<std::tuple<int, int, Uint32>> expect;
        int drawn;  // pixels changed
    };
    // The 4x2 rectangle at (2, 3) has its centre at (4, 4).
    const Case cases[] = {
        {"unturned", 0, false, {{2, 3, green}, {3, 4, red}, {5, 3, blue}, {1, 3, back}}, 8},
        // A quarter turn clockwise: the left end goes to the top, the top edge to the right.
        {"quarter turn", 90, false, {{4, 2, green}, {3, 3, red}, {3, 5, blue}, {2, 2, back}}, 8},
        {"half turn", 180, false, {{5, 4, green}, {4, 4, red}, {2, 3, blue}}, 8},
        // Mirrored top to bottom before the turn: the green corner goes to the bottom left.
        {"mirrored", 0, true, {{2, 4, green}, {2, 3, red}, {5, 4, blue}}, 8},
    };
    for (const Case& c : cases) {
        Pixels target(8, 8, back);
        auto plane = target.Plane();
        // For the quarter turn, the green corner's centre lies (-1.5, -0.5) from the middle.
        // Clockwise with y down that becomes (0.5, -1.5), which is target pixel (4, 2).
        SoftCompositor::CopyTurned(picture.Plane(), {0, 0, 4, 2}, plane, 2, 3, 4, 2, c.angle,
                                   c.flip, {0, 0, 8, 8}, {});
        for (const auto& [x, y, colour] : c.expect)
            EXPECT_EQ(target.At(x, y), colour) << c.what << " at " << x << "," << y;
        // No picture pixel has the background colour, so each one that lands is counted; 4 by 2
        // stays 8 under these turns.
        int drawn = 0;
        for (Uint32 p : target.data) drawn += p != back;
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

// Stretched copies sample between pixel centres and hold the edge pixels beyond them.
TEST(SoftCompositorTest, StretchedCopiesBlendNeighboursBilinearly) {
    Pixels picture(2, 1);
    picture.At(0, 0) = 0xffff0000;  // red
    picture.At(1, 0) = 0xff0000ff;  // blue
    // The picture is one row high, so mirroring top to bottom must change nothing.
    for (const bool flip : {false, true}) {
        Pixels target(6, 2, 0xff000000);
        auto plane = target.Plane();
        SoftCompositor::CopyTurned(picture.Plane(), {0, 0, 2, 1}, plane, 1, 0, 4, 2, 0, flip,
                                   {0, 0, 6, 2}, {});
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(target.At(0, y), 0xff000000u);
            EXPECT_EQ(target.At(1, y), 0xffff0000u);
            // Pixel 2 has its centre at 2.5, which maps to (2.5 - 1) / 2 - 0.5 = 0.25 of the way
            // from red to blue: 191 and 63.
            EXPECT_EQ(target.At(2, y), 0xffbf003fu) << "three parts red, one blue";
            EXPECT_EQ(target.At(3, y), 0xff3f00bfu);
            EXPECT_EQ(target.At(4, y), 0xff0000ffu);
            EXPECT_EQ(target.At(5, y), 0xff000000u);
        }
    }
}

TEST(SoftCompositorTest, CopiesKeepInsideTheClipAndTheTarget) {
    Pixels picture(6, 6, 0xffffffff), target(8, 8, 0);
    auto plane = target.Plane();
    // Half off the target's left edge (and, turned, off its right edge), clipped to rows 1-3.
    SoftCompositor::CopyTinted(picture.Plane(), {0, 0, 6, 6}, plane, -3, 1, {0, 1, 8, 3},
                               {255, 255, 255, 200});
    SoftCompositor::CopyTurned(picture.Plane(), {0, 0, 6, 6}, plane, 5, 1, 6, 6, 30, false,
                               {0, 1, 8, 3}, {});
    // Rows 0 and 4 to 7 lie outside the clip and must keep their zero.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (y >= 4 || y < 1) {
                EXPECT_EQ(target.At(x, y), 0u) << x << "," << y;
            }
    EXPECT_NE(target.At(0, 1), 0u);
    EXPECT_NE(target.At(2, 3), 0u);
    // The straight copy ends at column 2, and the turned one's leftmost corner only reaches about
    // 3.9.
    EXPECT_EQ(target.At(3, 2), 0u) << "right of the straight copy, left of the turned one";
    EXPECT_NE(target.At(7, 3), 0u);
}

TEST(SoftCompositorTest, DrawingSurfacesAreArgbAndMarkedOpaqueOnlyWhenNoPixelShowsThrough) {
    for (const bool holed : {false, true}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        // Clears the alpha of one pixel in fifteen, at row 1, column 2; a single hole must be
        // enough to ask for blending.
        if (holed) static_cast<Uint32*>(s->pixels)[7] &= 0x00ffffffu;
        SDL_Surface* d = SpriteCache::ForDrawing(s);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(static_cast<Uint32*>(d->pixels)[0], 0xff0a141eu) << "the colour kept";
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(d, &mode);
        EXPECT_EQ(mode, holed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE) << holed;
        SDL_FreeSurface(d);
    }
}
