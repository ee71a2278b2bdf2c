/*
 * Checks which pixel sizes a sprite's picture is rasterised at, when each raster is made and when
 * it is freed. A drawn frame works out the size on screen, and the sprite then either gets a
 * raster of that size at once or, with background rasters on, shows an older one until a worker's
 * result is taken back. The later tests drive the SVG rasteriser and RasterWorker directly,
 * without a scene. Unscaled, the scene shows 10 pixels per world unit, which most expected sizes
 * derive from.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/DrawCall.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/SpriteCache.h"

namespace engine {
namespace {

using SpriteRasters = RenderTestScene;

// One row of the size test: scale is the scale in the world, while width and height are the
// raster's expected pixels.
struct DrawnSize {
    const char* what;
    const char* sprite;
    Vector3 scale;
    float turn;  // degrees
    int width, height;
};

// The raster is made at the size the picture covers on screen (10 px per unit here).
TEST_F(SpriteRasters, AreMadeAtTheSizeTheTransformsShow) {
    for (const DrawnSize& c : {
             // "sides" covers 20x10 pixels unscaled, so scale 2 gives 40x20, and the quarter turn
             // does not swap the two. A negative scale counts by its magnitude, and 0.1 pixel
             // rounds up to 1. The last row would need 2000x4000 pixels; it is shrunk to
             // 1448x2896, about 4.19 million pixels, with the 1:2 shape kept.
             DrawnSize{"unscaled", "red", {1, 1, 1}, 0, 10, 10},
             DrawnSize{"enlarged", "red", {3.5f, 3.5f, 1}, 0, 35, 35},
             DrawnSize{"squeezed", "halves", {2, 0.5f, 1}, 0, 20, 10},
             DrawnSize{"turned", "sides", {2, 2, 1}, 90, 40, 20},
             DrawnSize{"mirrored", "red", {-2, 2, 1}, 0, 20, 20},
             DrawnSize{"tiny", "red", {0.01f, 0.01f, 1}, 0, 1, 1},
             DrawnSize{"past the area cap", "halves", {200, 200, 1}, 0, 1448, 2896},
         }) {
        auto& parent = GameObject::Create("parent");
        parent.transform.SetLocalScale({0.5f, 0.5f, 1});
        auto& r = AddSprite(c.sprite, {}, &parent);
        Vector3 s = c.scale;
        // Doubling here cancels the parent's 0.5, so the world scale is the row's own. Were the
        // parent ignored, "enlarged" would give 70 pixels instead of 35.
        r.transform().SetLocalScale({s.x * 2, s.y * 2, s.z});
        r.transform().SetLocalEulerAngles({0, 0, c.turn});
        Frame();
        EXPECT_TRUE(r.Sprite()->Has(c.width, c.height)) << c.what;
        runtime.DestroyImmediate(&parent);
        Frame();
    }
}

// Wherever a sprite stands between pixels, its texture is copied at its own size.
TEST_F(SpriteRasters, AreCopiedOneToOneAtAnyPlace) {
    auto& r = AddSprite("red");
    r.transform().SetLocalScale({1.05f, 1.05f, 1});  // 10.5 px: a raster of 11
    // At 10 pixels per unit these are shifts of 0, 0.2, 0.5, 0.7 and 1.1 pixels, with half as much
    // vertically, so rounding of both edges is tried at different fractions.
    for (float x : {0.f, 0.02f, 0.05f, 0.07f, 0.11f}) {
        r.transform().SetLocalPosition({x, x * 0.5f, 0});
        std::vector<DrawCall> calls;
        // The request covers one frame, so it is made anew before each Frame().
        runtime.Module<RenderSystem>().RecordNextFrame(&calls);
        Frame();
        int copies = 0;
        for (const DrawCall& d : calls) {
            if (d.kind != DrawCall::Kind::Copy) continue;
            ++copies;
            // dst[2] and dst[3] are the width and height drawn to. Equal to the raster's 11, they
            // mean no resampling; rounding the two edges separately could give 10 or 12 at some
            // places.
            EXPECT_EQ(d.dst[2], 11) << "at " << x;
            EXPECT_EQ(d.dst[3], 11) << "at " << x;
        }
        EXPECT_EQ(copies, 1);
        EXPECT_TRUE(r.Sprite()->Has(11, 11));
    }
}

TEST_F(SpriteRasters, ACameraZoomIsPartOfTheDrawnSize) {
    auto& r = AddSprite("red");
    camera->orthographicSize = 4.8f;  // twice as close: 20 px per unit
    // The object keeps scale 1, so the growth from 10 to 20 pixels can come from the camera alone.
    Frame();
    EXPECT_TRUE(r.Sprite()->Has(20, 20));
}

TEST_F(SpriteRasters, ANewSizeIsShownFromTheNearestWhileTheWorkerMakesIt) {
    runtime.Module<RenderSystem>().SetBackgroundRasters(true);
    auto& r = AddSprite("halves");
    Frame();
    auto sprite = r.Sprite();
    // With no earlier size to stand in, the first raster has to be there after a single frame,
    // even in background mode.
    ASSERT_TRUE(sprite->Has(10, 20));
    r.transform().SetLocalScale({4, 4, 1});
    Image stand = Frame();
    // Made off the frame path: taken back only when a frame begins.
    EXPECT_FALSE(sprite->Has(40, 80));
    EXPECT_TRUE(sprite->Pending());
    // At scale 4 the picture reaches from -4 to 4 units, so 3 is covered only if the 10x20 raster
    // is stretched to the new size; drawn at its own size it would end at 1.
    EXPECT_TRUE(Near(At(stand, 0, 3), 255, 0, 0));  // never blank: the small one, scaled
    EXPECT_TRUE(Near(At(stand, 0, -3), 0, 0, 255));
    // Waits for the worker and hands its results over, so the new size is there without another
    // frame being drawn.
    runtime.Module<SpriteCache>().WaitForRasters(*device);
    EXPECT_TRUE(sprite->Has(40, 80));
    EXPECT_FALSE(sprite->Pending());
    Image exact = Frame();
    EXPECT_TRUE(Near(At(exact, 0, 3), 255, 0, 0));
    EXPECT_TRUE(Near(At(exact, 0, -3), 0, 0, 255));
}

TEST_F(SpriteRasters, ACapturedFrameIsExactEvenInTheBackground) {
    auto& render = runtime.Module<RenderSystem>();
    render.SetBackgroundRasters(true);
    auto& r = AddSprite("red");
    // Leaves a 10x10 raster behind that could stand in, so the capture below shows whether the
    // exact size is made in spite of it.
    Frame();
    r.transform().SetLocalScale({2.5f, 2.5f, 1});
    // Without this flag the test would pass if the callback never ran, as its checks sit inside
    // it.
    bool captured = false;
    render.CaptureFrame([&](const Image& img) {
        captured = true;
        // At scale 2.5 the edge lies at 1.25 units: 1.2 is just inside and 1.4 just outside.
        EXPECT_TRUE(Near(At(img, 1.2f, 1.2f), 255, 0, 0));
        EXPECT_TRUE(Near(At(img, 1.4f, 1.4f), 10, 20, 30));
    });
    runtime.Step(1.0 / 60.0);
    render.FinishFrame();
    EXPECT_TRUE(captured);
    EXPECT_TRUE(r.Sprite()->Has(25, 25));
}

TEST_F(SpriteRasters, SizesNotDrawnForAWhileAreFreedTheLastOneLater) {
    auto& r = AddSprite("red");
    auto sprite = r.Sprite();
    for (float scale : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f}) {
        r.transform().SetLocalScale({scale, scale, 1});
        Frame();
    }
    EXPECT_EQ(sprite->RasterCount(), Sprite::kSizes);  // the oldest gave way
    EXPECT_FALSE(sprite->Has(10, 10));
    EXPECT_TRUE(sprite->Has(60, 60));
    // Trim takes the frame number as an argument, so the test names later frames instead of
    // drawing thousands.
    const std::uint64_t now = Sprite::Frame();
    // 100 frames on, each size was drawn less than 180 frames ago and stays. At 200 the limit of
    // 180 is passed and all but the last drawn go; at 4000 the limit of 3600 takes that one too.
    sprite->Trim(now + 100, 180, 3600);
    EXPECT_EQ(sprite->RasterCount(), Sprite::kSizes);
    sprite->Trim(now + 200, 180, 3600);
    EXPECT_EQ(sprite->RasterCount(), 1);
    EXPECT_TRUE(sprite->Has(60, 60));  // the last drawn stays to stand in
    sprite->Trim(now + 4000, 180, 3600);
    EXPECT_EQ(sprite->RasterCount(), 0);
    Image again = Frame();  // and is made again when drawn
    EXPECT_TRUE(sprite->Has(60, 60));
    EXPECT_TRUE(Near(At(again, 0, 0), 255, 0, 0));
}

// Here width and height are the pixels asked for, which need not match the drawing's own shape.
struct Stretch {
    const char* what;
    std::string svg;
    int width, height;
};

// Any size comes out exactly, stretched when the aspect differs, with or without a view box.
TEST(SvgRaster, ComesOutAtExactlyTheSizeAsked) {
    const std::string halves =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200" viewBox="0 0 100 200">)"
        R"(<rect width="100" height="100" fill="#ff0000"/>)"
        R"(<rect y="100" width="100" height="100" fill="#0000ff"/></svg>)";
    // Height stands before width and both are in single quotes, so reading the root must depend on
    // neither order nor quote style.
    const std::string noViewBox =
        R"(<svg xmlns="http://www.w3.org/2000/svg" height='200' width='100'>)"
        R"(<rect width="100" height="100" fill="#ff0000"/>)"
        R"(<rect y="100" width="100" height="100" fill="#0000ff"/></svg>)";
    // Left to its own rule this drawing would fill just 20x40 in the middle of 80x40; the corner
    // checks below require that it is stretched instead.
    const std::string kept = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 200" )"
                             R"(preserveAspectRatio="xMidYMid meet">)"
                             R"(<rect width="100" height="100" fill="#ff0000"/>)"
                             R"(<rect y="100" width="100" height="100" fill="#0000ff"/></svg>)";
    for (const Stretch& c :
         {Stretch{"same aspect", halves, 50, 100}, Stretch{"one pixel off", halves, 1447, 2895},
          Stretch{"wider", halves, 90, 60}, Stretch{"no view box", noViewBox, 31, 7},
          Stretch{"own aspect rule", kept, 80, 40}}) {
        SDL_Surface* s = SpriteCache::RasterizeSvg(c.svg, c.width, c.height);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->w, c.width) << c.what;
        EXPECT_EQ(s->h, c.height) << c.what;
        auto at = [&](int x, int y) {
            // Four bytes per pixel in the order red, green, blue, alpha. Rows are stepped by
            // pitch, since SDL may pad them beyond width * 4.
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        // Red fills the top half to the corners, blue the bottom.
        EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0, 255})) << c.what;
        EXPECT_EQ(at(c.width - 1, c.height / 4), (std::vector<int>{255, 0, 0, 255})) << c.what;
        EXPECT_EQ(at(c.width - 1, c.height - 1), (std::vector<int>{0, 0, 255, 255})) << c.what;
        // The caller owns the returned surface.
        SDL_FreeSurface(s);
    }
    std::string out;
    EXPECT_FALSE(SpriteCache::SizedSvg("<svg xmlns=\"x\"><rect/></svg>", 10, 10, out))
        << "no size and no view box";
}

TEST(RasterWorkerTest, HandsSurfacesBackInOrderAndDropsThoseOfGoneSprites) {
    auto svg = std::make_shared<const std::string>(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
        R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
    auto device = RenderDevice::CreateOffscreen(16, 16);
    ASSERT_TRUE(device);
    auto kept = std::make_shared<Sprite>("kept", "kept.svg", 10, 10);
    auto gone = std::make_shared<Sprite>("gone", "gone.svg", 10, 10);
    auto worker = std::make_shared<RasterWorker>();
    kept->SetSource(svg, worker);
    gone->SetSource(svg, worker);
    // Submit returns a ticket that grows with each accepted request; waiting for the last one
    // therefore covers the earlier ones.
    const auto first = worker->Submit(kept, svg, 12, 12);
    worker->Submit(gone, svg, 13, 13);
    const auto last = worker->Submit(kept, svg, 14, 14);
    EXPECT_LT(first, last);
    gone.reset();  // its surface, made or not, must be freed without it
    worker->Wait(last);
    // Deliver returns the pixels handed over: 144 + 196 = 340. The 13x13 = 169 of the gone sprite
    // are not counted.
    EXPECT_EQ(worker->Deliver(*device, 0), 12 * 12 + 14 * 14);
    EXPECT_TRUE(kept->Has(12, 12));
    EXPECT_TRUE(kept->Has(14, 14));
    EXPECT_EQ(worker->Busy(), 0);
}

TEST(RasterWorkerTest, AFullQueueRefusesAndAStoppedWorkerFreesWhatItMade) {
    auto svg = std::make_shared<const std::string>(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
        R"(<rect width="10" height="10" fill="#00ff00"/></svg>)");
    auto sprite = std::make_shared<Sprite>("s", "s.svg", 10, 10);
    auto worker = std::make_unique<RasterWorker>();
    int accepted = 0;
    for (int i = 0; i < RasterWorker::kCapacity + 8; ++i)
        if (worker->Submit(sprite, svg, 200 + i, 200)) ++accepted;
    // Bounds instead of one number, because the worker runs while the loop submits. The upper one
    // requires at least one refusal.
    EXPECT_GE(accepted, RasterWorker::kCapacity - 1);
    EXPECT_LT(accepted, RasterWorker::kCapacity + 8);
    worker->WaitIdle();
    // Busy counts finished surfaces too, until they are delivered.
    EXPECT_EQ(worker->Busy(), accepted);  // all made, none taken back
    worker.reset();                       // frees them (the leak checker would say otherwise)
    EXPECT_EQ(sprite->RasterCount(), 0);
}

}  // namespace
}  // namespace engine
