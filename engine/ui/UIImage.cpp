/*
 * Turns a sprite name, a rectangle and fill settings into draw calls. DrawUI gets the sprite from
 * SpriteAsset, which keeps the last one loaded, fits the rectangle to the aspect if asked, then
 * picks a call by type. Filled images first go through ComputeFill, which depends on its arguments
 * alone and answers with nothing, one quad with its part of the UV range, or a triangle fan built
 * with RayExit and Vertex.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The point where a ray from c at angle a leaves the rectangle.
Vector2 RayExit(const Rect& r, const Vector2& c, float a) {
    float dx = std::cos(a), dy = std::sin(a);
    // cos(pi/2) in float is about -4e-8, not 0. For a centre on the left edge that would give t =
    // 0 against that same edge and collapse the ray onto the centre, so tiny components are
    // dropped.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    float t = 1e30f;
    if (dx > 0) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// World y grows upwards but v grows downwards, so the bottom edge gets v = 1.
SpriteVertex Vertex(const Rect& r, const Vector2& p) {
    float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
    return {p, {u, v}};
}

}  // namespace

// The name is stored twice so that SpriteAsset finds both equal and does not load again. Null
// clears the name.
void UIImage::SetSprite(std::shared_ptr<Sprite> s) {
    sprite = s ? s->name() : std::string();
    cachedName_ = sprite;
    cached_ = std::move(s);
}

// The name is a public field that may change without notice, so it is compared on every call. A
// load that gives null is tried again on the next call.
const Sprite* UIImage::SpriteAsset() const {
    if (sprite.empty()) return nullptr;
    if (!cached_ || cachedName_ != sprite) {
        cached_ = SpriteCache::Load(sprite);
        cachedName_ = sprite;
    }
    return cached_.get();
}

void UIImage::SetNativeSize() {
    const Sprite* s = SpriteAsset();
    if (!s || s->IsMissing()) return;
    RectTransform& rt = rectTransform();
    if (rt.AnchorMax() != rt.AnchorMin()) rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta({static_cast<float>(s->Width()), static_cast<float>(s->Height())});
}

Rect UIImage::FitAspect(const Rect& r, const Vector2& pivot, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    Rect out = r;
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

UIImage::FillShape UIImage::ComputeFill(const Rect& r, FillMethod method, int origin, float amount,
                                        bool clockwise) {
    FillShape f;
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) {
        f.empty = true;
        return f;
    }
    f.rect = r;
    // A full fill is a plain quad whatever the method, so the code below deals only with amounts
    // between 0 and 1.
    if (amount >= 1) return f;
    if (method == FillMethod::Horizontal) {
        f.rect.width = r.width * amount;
        // The UV range shrinks with the quad, so the sprite is uncovered rather than squeezed:
        // 0.25 from the right of a 200 wide rectangle is 50 wide and shows u from 0.75 to 1.
        if (origin == 1) {
            f.rect.x = r.xMax() - f.rect.width;
            f.uv = {1 - amount, 0, 1, 1};
        } else {
            f.uv = {0, 0, amount, 1};
        }
        return f;
    }
    if (method == FillMethod::Vertical) {
        f.rect.height = r.height * amount;
        if (origin == 1) {
            f.rect.y = r.yMax() - f.rect.height;
            f.uv = {0, 0, 1, amount};
        } else {
            f.uv = {0, 1 - amount, 1, 1};
        }
        return f;
    }

    // Radial: a fan around a centre, from the origin's edge turning clockwise (or back).
    Vector2 c = r.Center();
    float total = 2 * kPi, start = 0;
    // Wraps any origin into 0..3; the remainder of a negative number is negative, so -1 becomes 3.
    int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        start = starts[o];
    } else if (method == FillMethod::Radial180) {
        total = kPi;
        const Vector2 centres[4] = {{c.x, r.y}, {r.xMax(), c.y}, {c.x, r.yMax()}, {r.x, c.y}};
        const float starts[4] = {kPi, -kPi / 2, 0, kPi / 2};
        c = centres[o];
        start = starts[o];
    } else {
        total = kPi / 2;
        const Vector2 corners[4] = {
            {r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
        c = corners[o];
        start = starts[o];
    }
    float dir = -1;
    if (!clockwise) {
        start -= total;  // the far end of the clockwise arc, turning back
        dir = 1;
    }
    float sweep = total * amount;

    std::vector<float> rel{0.f};
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // Corners within the sweep become fan points, or the outline would cut across them. Half of a
    // clockwise Radial360 on a square from the bottom gives 0, 45, 135 and 180 degrees: five
    // vertices with the centre, three triangles.
    for (const Vector2& k : corners) {
        Vector2 d = k - c;
        if (d.Magnitude() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x);
        float t = std::fmod((a - start) * dir, 2 * kPi);
        if (t < 0) t += 2 * kPi;
        if (t > 1e-4f && t < sweep - 1e-4f) rel.push_back(t);
    }
    rel.push_back(sweep);
    // Corners were visited in a fixed order, but neighbouring fan points must follow the sweep.
    std::sort(rel.begin(), rel.end());

    f.isQuad = false;
    f.vertices.push_back(Vertex(r, c));
    for (float t : rel) f.vertices.push_back(Vertex(r, RayExit(r, c, start + dir * t)));
    for (int i = 1; i + 1 < static_cast<int>(f.vertices.size()); ++i) {
        f.indices.push_back(0);
        f.indices.push_back(i);
        f.indices.push_back(i + 1);
    }
    return f;
}

void UIImage::DrawUI(RenderContext& ctx, const UIDrawState& state) {
    Color col = DrawColor(state.alpha);
    if (col.a <= 0) return;
    const Sprite* s = SpriteAsset();
    // A missing sprite draws nothing, while a null one draws plain colour.
    if (s && s->IsMissing()) return;
    RectTransform& rt = rectTransform();
    Rect r = rt.GetRect();
    const Affine& world = transform().World();
    if (s && preserveAspect && (type == Type::Simple || type == Type::Filled) && s->Height() > 0)
        r = FitAspect(r, rt.Pivot(), static_cast<float>(s->Width()) / s->Height());
    // The draw calls take the inverse: 2 pixels per unit means 0.5 units per pixel.
    float unitsPerPixel = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;

    if (type == Type::Filled) {
        FillShape f = ComputeFill(r, fillMethod, fillOrigin, fillAmount, fillClockwise);
        if (f.empty) return;
        if (f.isQuad) {
            if (s)
                ctx.DrawSprite(*s, world, f.rect, col, f.uv, state.clip);
            else
                ctx.DrawRect(world, f.rect, col, state.clip);
        } else {
            ctx.DrawTriangles(s, world, f.vertices.data(), static_cast<int>(f.vertices.size()),
                              f.indices.data(), static_cast<int>(f.indices.size()), col,
                              state.clip);
        }
        return;
    }
    if (!s) {
        ctx.DrawRect(world, r, col, state.clip);
        return;
    }
    if (type == Type::Sliced)
        ctx.DrawSpriteSliced(*s, world, r, col, unitsPerPixel, state.clip);
    else if (type == Type::Tiled)
        ctx.DrawSpriteTiled(*s, world, r, col, unitsPerPixel, state.clip);
    else
        ctx.DrawSprite(*s, world, r, col, {}, state.clip);
}

}  // namespace engine
