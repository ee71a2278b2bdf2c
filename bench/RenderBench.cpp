// Frame cost of our renderer on a synthetic scene (500 sprites, 200 images, 50 labels) against
// a bare SDL loop drawing the same textures at the same places, headless: SDL's software
// renderer into an offscreen surface. The real game's frames and start-up are in GameBench.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"

namespace {

using namespace engine;

constexpr int kSprites = 500, kImages = 200, kLabels = 50;
constexpr float kCanvasScale = 0.01f;
const char* const kSpriteNames[] = {"apple",         "banana",    "orange",    "apple_half_l",
                                    "banana_half_r", "icon_play", "icon_star", "btn_orange"};

std::string Join(const char* a, const std::string& b);

// A UI-like picture: a sprite stretched over a rectangle of reference pixels.
class BenchImage : public Renderable {
  public:
    std::shared_ptr<Sprite> sprite;
    Rect rect;
    void Draw(RenderContext& ctx) override {
        ctx.DrawSprite(*sprite, transform().World(), rect, Color::White());
    }
};

// A text label centred on its object.
class BenchLabel : public Renderable {
  public:
    std::string text;
    float fontSize = 60;
    void Draw(RenderContext& ctx) override {
        Vector2 s = ctx.MeasureText(text, fontSize);
        ctx.DrawText(text, fontSize, transform().World(), {-s.x / 2, s.y / 2}, TextAlign::Left,
                     Color(1, 0.9f, 0.6f, 1));
    }
};

// What the bare loop draws: a texture at a pixel rectangle with an angle.
struct BareDraw {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
    SDL_Color tint;
};

struct BenchWorld {
    Runtime runtime;
    std::unique_ptr<RenderDevice> device;
    std::vector<BareDraw> bare;

    BenchWorld(int width, int height) {
        device = RenderDevice::CreateOffscreen(width, height);
        runtime.Module<RenderSystem>().Attach(device.get());
        auto& cam = GameObject::Create("Main Camera").AddComponent<Camera>();
        cam.orthographicSize = (float(height) / width) / (16.f / 9.f) * 9.6f;
        Random rnd(7);
        auto& canvas = GameObject::Create("Canvas");
        canvas.transform.SetLocalScale({kCanvasScale, kCanvasScale, 1});
        for (int i = 0; i < kSprites; ++i) {
            auto& go = GameObject::Create(Join("s", std::to_string(i)));
            go.transform.SetPosition({rnd.Range(-5.f, 5.f), rnd.Range(-9.f, 9.f), 0});
            go.transform.SetLocalEulerAngles({0, 0, rnd.Range(0.f, 360.f)});
            go.AddComponent<SpriteRenderer>().SetSprite(kSpriteNames[i % 8]);
        }
        for (int i = 0; i < kImages; ++i) {
            auto& go = GameObject::Create(Join("i", std::to_string(i)), &canvas);
            go.transform.SetLocalPosition({rnd.Range(-450.f, 450.f), rnd.Range(-850.f, 850.f), 0});
            auto& img = go.AddComponent<BenchImage>();
            img.layer = RenderLayer::UI;
            img.sprite = SpriteCache::Load(kSpriteNames[(i + 3) % 8]);
            img.rect = Rect::Centered(150, 150);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto& go = GameObject::Create(Join("t", std::to_string(i)), &canvas);
            go.transform.SetLocalPosition({rnd.Range(-300.f, 300.f), rnd.Range(-850.f, 850.f), 0});
            auto& l = go.AddComponent<BenchLabel>();
            l.layer = RenderLayer::UI;
            l.text = Join("Level ", std::to_string(i + 1));
        }
        runtime.Step(1.0 / 60);  // loads every texture once
        BuildBare();
    }

    // The texture the engine draws for a sprite shown at w x h screen pixels.
    SDL_Texture* SizedTexture(Sprite& sprite, float w, float h) {
        int tw = 0, th = 0;
        sprite.WantedSize(w / std::max(1, sprite.Width()), h / std::max(1, sprite.Height()), tw,
                          th);
        return sprite.Texture(*device, tw, th, true);
    }

    // The same textures at the same places, computed once, as a hand-written loop would.
    void BuildBare() {
        View view = runtime.Module<RenderSystem>().CurrentView();
        float ppu = view.PixelsPerUnit();
        auto& text = runtime.Module<TextCache>();
        std::vector<Renderable*> all;
        for (auto& root : runtime.Roots()) RenderSystem::Collect(*root, all);
        for (Renderable* r : all) {
            Vector3 p = r->transform().Position();
            Vector2 c = view.WorldToScreen(p);
            if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
                auto sp = s->Sprite();
                float w = sp->WorldWidth() * ppu, h = sp->WorldHeight() * ppu;
                bare.push_back({SizedTexture(*sp, w, h),
                                {c.x - w / 2, c.y - h / 2, w, h},
                                -r->transform().EulerAngles().z,
                                {255, 255, 255, 255}});
            } else if (auto* img = dynamic_cast<BenchImage*>(r)) {
                float w = img->rect.width * kCanvasScale * ppu,
                      h = img->rect.height * kCanvasScale * ppu;
                bare.push_back({SizedTexture(*img->sprite, w, h),
                                {c.x - w / 2, c.y - h / 2, w, h},
                                0,
                                {255, 255, 255, 255}});
            } else if (auto* l = dynamic_cast<BenchLabel*>(r)) {
                int px = static_cast<int>(std::lround(l->fontSize * kCanvasScale * ppu));
                const auto& line = text.Get(*device, l->text, l->text, px);
                float w = float(line.width), h = float(line.height);
                bare.push_back(
                    {line.texture, {c.x - w / 2, c.y - h / 2, w, h}, 0, {255, 230, 153, 255}});
            }
        }
    }

    void OurFrame() {
        runtime.Step(1.0 / 60);
        SDL_RenderFlush(device->Native());
    }

    void BareFrame() {
        SDL_Renderer* r = device->Native();
        SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
        SDL_RenderClear(r);
        for (const BareDraw& d : bare) {
            SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
            SDL_RenderCopyExF(r, d.texture, nullptr, &d.dst, d.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
};

std::map<std::pair<int, int>, std::unique_ptr<BenchWorld>>& Worlds() {
    static std::map<std::pair<int, int>, std::unique_ptr<BenchWorld>> w;
    return w;
}

BenchWorld& World(int w, int h) {
    auto& p = Worlds()[{w, h}];
    if (!p) p = std::make_unique<BenchWorld>(w, h);
    return *p;
}

void BM_OurFrame(benchmark::State& state) {
    BenchWorld& w = World(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) w.OurFrame();
    state.counters["batches"] = w.runtime.Module<RenderSystem>().LastBatchCount();
}
void BM_BareFrame(benchmark::State& state) {
    BenchWorld& w = World(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) w.BareFrame();
}
// Full reference screen (fill-bound in software) and a small one (per-draw overhead shows).
BENCHMARK(BM_OurFrame)->Args({1080, 1920})->Args({270, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFrame)->Args({1080, 1920})->Args({270, 480})->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Ours against bare, frame by frame in alternation so that load from other processes falls
// on both alike; the median of the per-round ratios.
double InterleavedRatio(int width, int height, int rounds) {
    BenchWorld& w = World(width, height);
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        w.OurFrame();
        auto t1 = std::chrono::steady_clock::now();
        w.BareFrame();
        auto t2 = std::chrono::steady_clock::now();
        ratios.push_back(std::chrono::duration<double>(t1 - t0).count() /
                         std::chrono::duration<double>(t2 - t1).count());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// Joins without operator+ on temporaries, which trips a false -Wrestrict in GCC 12 at -O3.
std::string Join(const char* a, const std::string& b) {
    std::string s(a);
    s.append(b);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"1080/1920", "270/480"}) {
        double ours = reporter.times[Join("BM_OurFrame/", size)];
        double bare = reporter.times[Join("BM_BareFrame/", size)];
        if (ours > 0 && bare > 0)
            std::printf("frame ratio ours/bare at %s, separate runs: %.3f\n", size, ours / bare);
    }
    std::printf(
        "frame ratio ours/bare, alternating frames (headless software renderer): "
        "1080x1920 %.3f, 270x480 %.3f (goal <= 1.3)\n",
        InterleavedRatio(1080, 1920, 9), InterleavedRatio(270, 480, 61));
    Worlds().clear();
    return 0;
}
