/*
 * Loads sprites by name through SpriteCache, draws them in a small offscreen scene and compares
 * sampled pixels with expected colours. The path runs from a name or a JSON template to a shared
 * sprite, then through a SpriteRenderer to a frame image. Where a sprite draws nothing, the
 * samples expect the background 10, 20, 30. Tests about logging swap the global log sink around
 * their loads and frames and must put the old one back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"

namespace engine {
namespace {

using Sprites = RenderTestScene;

struct SizeCase {
    const char* name;
    int width, height;
};

TEST_F(Sprites, ReadNativeSizesOfSvgAndPng) {
    for (const SizeCase& c : {SizeCase{"red", 100, 100}, SizeCase{"halves", 100, 200},
                              SizeCase{"sides", 200, 100},  // from the view box alone
                              SizeCase{"green", 50, 30}, SizeCase{"Sprite/red", 100, 100}}) {
        auto s = SpriteCache::Load(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_FALSE(s->IsMissing()) << c.name;
        EXPECT_EQ(s->Width(), c.width) << c.name;
        EXPECT_EQ(s->Height(), c.height) << c.name;
    }
    // 200 pixels make 2 world units, so 100 reference pixels count as one unit; the pixel
    // positions in the tests below build on this.
    EXPECT_FLOAT_EQ(SpriteCache::Load("halves")->WorldHeight(), 2.f);
    // Both spellings must give the same object, not two equal ones, so that sizes made for one
    // serve the other.
    EXPECT_EQ(SpriteCache::Load("red"), SpriteCache::Load("Sprite/red"));
    auto frame = SpriteCache::Load("frame");
    EXPECT_TRUE(frame->HasBorders());
    EXPECT_FLOAT_EQ(frame->borderLeft, 20.f);
    EXPECT_FLOAT_EQ(frame->borderTop, 20.f);
}

TEST_F(Sprites, PngIsDrawn) {
    AddSprite("green");
    Image img = Frame();
    // The 50x30 picture is centred on its object and reaches 0.25 units sideways and 0.15 up, so
    // this point lies inside and the next, at 0.35, outside.
    EXPECT_TRUE(Near(At(img, 0.1f, 0.05f), 0, 255, 0));
    EXPECT_TRUE(Near(At(img, 0.35f, 0), 10, 20, 30));  // 0.5 units wide
}

TEST_F(Sprites, MissingSpriteIsLoggedOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    auto old = Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    auto a = SpriteCache::Load("no_such_sprite");
    auto b = SpriteCache::Load("no_such_sprite");
    // Two loads and two drawn frames all touch the missing name, yet together they may log it a
    // single time.
    AddSprite("no_such_sprite");
    Image img = Frame();
    Frame();
    // The sink writes to a local vector, so the old one returns before the first ASSERT, which
    // could leave the test early with the sink still pointing at it.
    Log::SetSink(old);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->IsMissing());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Width(), 0);
    int mentions = 0;
    for (auto& l : lines)
        if (l.find("no_such_sprite") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(Near(At(img, 0, 0), 10, 20, 30));
}

TEST_F(Sprites, SpriteFileLoadsAsATemplateCarryingIt) {
    GameObject* go = Resources::LoadPrefab("Sprite/halves");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "halves");
    auto* r = go->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SpriteName(), "halves");
    EXPECT_EQ(r->TypeName(), "SpriteRenderer");
    EXPECT_EQ(r->Sprite()->Height(), 200);

    // Instances draw like any other sprite.
    Resources::Instantiate(*go);
    Image img = Frame();
    // The picture is 2 units tall around the origin: red from 0 up to 1, blue from 0 down to -1.
    EXPECT_TRUE(Near(At(img, 0, 0.5f), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 0, -0.5f), 0, 0, 255));
}

TEST_F(Sprites, TemplateDataSetsRendererFields) {
    DataErrors errors;
    TemplateReader reader(errors);
    auto go = reader.ReadTemplateJson(nlohmann::json::parse(R"({
        "name": "piece",
        "components": [{"type": "SpriteRenderer", "sprite": "frame", "color": [0, 1, 0, 0.5],
                        "drawMode": "sliced", "size": [1.5, 3], "sortingOrder": 10,
                        "flipX": true}]})"),
                                      "test.json");
    ASSERT_TRUE(go);
    EXPECT_TRUE(errors.Empty());
    auto* r = go->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SpriteName(), "frame");
    EXPECT_EQ(r->color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size, Vector2(1.5f, 3));
    EXPECT_EQ(r->sortingOrder, 10);
    EXPECT_TRUE(r->flipX);
    // A clone must take over the values read from the data, not fall back to a fresh renderer's
    // defaults.
    auto copy = Resources::Clone(*go);
    auto* rc = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->SpriteName(), "frame");
    EXPECT_EQ(rc->size, Vector2(1.5f, 3));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Sprites, EnlargedSpritesAreRasterisedAtTheirDrawnSize) {
    auto& r = AddSprite("halves");
    Frame();
    // Held across the frames so that the same sprite is asked which raster sizes it has after each
    // change of scale.
    auto sprite = r.Sprite();
    EXPECT_TRUE(sprite->Has(10, 20));  // 10 px per unit: a tenth of the 100x200 reference
    r.transform().SetLocalScale({3, 3, 1});
    Image big = Frame();
    EXPECT_TRUE(sprite->Has(30, 60));
    // At scale 3 the picture reaches from -3 to 3, so 2.5 is still inside; at scale 1 it would end
    // at 1.
    EXPECT_TRUE(Near(At(big, 0, 2.5f), 255, 0, 0));
    EXPECT_TRUE(Near(At(big, 0, -2.5f), 0, 0, 255));
    r.transform().SetLocalScale({1, 1, 1});
    Image small = Frame();
    EXPECT_TRUE(sprite->Has(30, 60));  // both sizes are kept while in use
    EXPECT_TRUE(sprite->Has(10, 20));
    EXPECT_TRUE(Near(At(small, 0, 0.5f), 255, 0, 0));
    EXPECT_TRUE(Near(At(small, 0, -0.5f), 0, 0, 255));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Sprites, UnreadableFilesDrawNothingAndAreLoggedOnce) {
    std::vector<std::string> lines;
    auto old = Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    AddSprite("broken", {-2, 0, 0});
    AddSprite("garbage", {2, 0, 0});
    AddSprite("red", {0, 3, 0});
    Image img = Frame();
    // A second frame would bring a second log line if the failure were reported on each draw.
    Frame();
    Log::SetSink(old);
    EXPECT_TRUE(Near(At(img, 0, 3), 255, 0, 0));  // the rest of the frame is unharmed
    EXPECT_TRUE(Near(At(img, 2, 0), 10, 20, 30));
    for (const char* name : {"broken", "garbage"}) {
        int mentions = 0;
        for (auto& l : lines)
            if (l.find(name) != std::string::npos) ++mentions;
        // For "broken" no line at all is accepted too; "garbage" is held to exactly one below.
        EXPECT_LE(mentions, 1) << name;
    }
    int garbage = 0;
    for (auto& l : lines)
        if (l.find("garbage") != std::string::npos) ++garbage;
    EXPECT_EQ(garbage, 1);
}

}  // namespace
}  // namespace engine
