#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/DrawCall.h"
#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextWorker.h"

namespace engine {
namespace {

// One line, one unit tall at its object's scale; white or with a blue rim.
class ScaledLabel : public Renderable {
  public:
    bool rim = false;
    void Draw(RenderContext& ctx) override {
        const Vector2 at{-1.5f, 0.5f};
        if (rim)
            ctx.DrawTextOutlined("Go", 1.f, transform().World(), at, TextAlign::Left,
                                 Color::White(), Color(0, 0, 1, 1), 0.1f);
        else
            ctx.DrawText("Go", 1.f, transform().World(), at, TextAlign::Left, Color::White());
    }
};

class TextSizes : public RenderTestScene {
  protected:
    // The size of the texture the label was copied from and the size it was drawn at.
    struct Copied {
        int textureHeight = 0;
        float drawnHeight = 0;
    };
    // Draws one frame and keeps the last textured copy in it, so the label should be the sole
    // textured thing in the scene. Both heights stay 0 if nothing was copied.
    Copied DrawLabel() {
        std::vector<DrawCall> calls;
        runtime.Module<RenderSystem>().RecordNextFrame(&calls);
        Frame();
        Copied c;
        for (const DrawCall& d : calls)
            if (d.kind == DrawCall::Kind::Copy && d.texture) {
                // Asks the texture itself for its height, since the draw call's rectangle tells
                // just the size on screen.
                SDL_QueryTexture(d.texture, nullptr, nullptr, nullptr, &c.textureHeight);
                c.drawnHeight = d.dst[3];
            }
        return c;
    }
};

TEST_F(TextSizes, AScaledLabelShowsItsLastSizeWhileTheWorkerRendersTheNew) {
    if (!Font::Display()) GTEST_SKIP() << "no display font installed";
    for (bool rim : {false, true}) {
        runtime.Module<RenderSystem>().SetBackgroundRasters(true);
        auto& go = GameObject::Create(rim ? "rimmed" : "plain");
        auto& label = go.AddComponent<ScaledLabel>();
        label.rim = rim;
        Frame();  // starts the worker
        const Copied small = DrawLabel();
        // Also rules out the zeros of a frame without any copy, which would satisfy the
        // comparisons that follow.
        ASSERT_GT(small.textureHeight, 5) << rim;
        EXPECT_NEAR(small.drawnHeight, small.textureHeight, 1) << rim;
        go.transform.SetLocalScale({3, 3, 1});
        const Copied standIn = DrawLabel();
        EXPECT_EQ(standIn.textureHeight, small.textureHeight) << rim;  // never blank
        // Three times the size from the same texture: the old line is stretched. The tolerance of
        // 3 is one pixel of rounding, tripled.
        EXPECT_NEAR(standIn.drawnHeight, 3 * small.drawnHeight, 3) << rim;
        runtime.Module<TextCache>().WaitForLines(*device);
        const Copied made = DrawLabel();
        EXPECT_NEAR(made.drawnHeight, made.textureHeight, 1) << rim;  // 1:1 at the new size
        EXPECT_NEAR(made.drawnHeight, standIn.drawnHeight, 3) << rim;
        // The next round's label must not share the frame with this one, or DrawLabel could report
        // the wrong copy.
        runtime.DestroyImmediate(&go);
    }
}

TEST_F(TextSizes, AnExactFrameRendersTheNewSizeAtOnce) {
    if (!Font::Display()) GTEST_SKIP() << "no display font installed";
    auto& go = GameObject::Create("label");
    go.AddComponent<ScaledLabel>();
    const Copied small = DrawLabel();
    go.transform.SetLocalScale({2.5f, 2.5f, 1});
    const Copied big = DrawLabel();
    // At 2.5 times the scale the new texture should be about 2.5 times as tall; asking for more
    // than double leaves room for rounding of font sizes.
    EXPECT_GT(big.textureHeight, 2 * small.textureHeight);
    EXPECT_NEAR(big.drawnHeight, big.textureHeight, 1);
}

TEST(TextWorkerTest, RendersQueuedLinesAndRefusesWhatHasNoRoom) {
    Font* font = Font::Display();
    if (!font || !font->AtSize(20)) GTEST_SKIP() << "no display font installed";
    TextWorker worker;
    const TextWorker::Outline rim{2, Color::White(), Color(0, 0, 1, 1)};
    EXPECT_TRUE(worker.Submit("plain", *font, "Hello", 20, nullptr));
    EXPECT_TRUE(worker.Submit("rimmed", *font, "Hello", 20, &rim));
    // One character over the limit for the key, and below for the line: both are refused, not cut
    // short.
    EXPECT_FALSE(
        worker.Submit(std::string(TextWorker::kMaxKey + 1, 'k'), *font, "Hi", 20, nullptr));
    EXPECT_FALSE(
        worker.Submit("long", *font, std::string(TextWorker::kMaxLine + 1, 'x'), 20, nullptr));
    worker.WaitIdle();
    TextWorker::Done plain, rimmed, none;
    // Results come back in the order of submission, and the refused requests leave none behind.
    ASSERT_TRUE(worker.TakeDone(plain));
    ASSERT_TRUE(worker.TakeDone(rimmed));
    EXPECT_FALSE(worker.TakeDone(none));
    EXPECT_EQ(plain.Key(), "plain");
    EXPECT_EQ(rimmed.Key(), "rimmed");
    ASSERT_TRUE(plain.surface && rimmed.surface);
    EXPECT_EQ(plain.pad, 0);
    EXPECT_EQ(rimmed.pad, 2);
    // The 2 pixel outline adds 2 rows above and 2 below, 4 in all.
    EXPECT_EQ(rimmed.surface->h, plain.surface->h + 4);
    EXPECT_GT(plain.lineSkip, 0);
    // A surface taken with TakeDone belongs to the caller.
    SDL_FreeSurface(plain.surface);
    SDL_FreeSurface(rimmed.surface);
    // Left unclaimed: freed with the worker.
    EXPECT_TRUE(worker.Submit("left", *font, "Bye", 30, nullptr));
    worker.WaitIdle();
}

}  // namespace
}  // namespace engine
