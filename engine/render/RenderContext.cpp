/*
 * Draws sprites, rectangles, triangles and text for one view, turning world units into screen
 * pixels. Most shapes become quads: Quad first tries Copy, which issues a direct SDL copy or fill,
 * and falls back to Submit, which batches triangles by texture and clip. Whatever changes the clip
 * or draws directly must flush the batch first, or the painting order would change. Pending
 * triangles reach the renderer at the latest in the destructor, so the context must end before the
 * frame is shown. With a record attached, the calls are also logged in drawing order.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RenderDevice.h"
#include "engine/render/SoftCompositor.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/View.h"

namespace engine {

namespace {

// Sprites are rasterised for the screen: reference pixel → screen pixel.
float RasterScale(const View& view) {
    return view.PixelsPerUnit() / Sprite::kPixelsPerUnit;
}

// With a record, the cost of the call made in its scope goes on the record's last entry.
struct TimedCall {
    std::vector<DrawCall>* record;
    // Declare this after the entry has been appended and just before the drawing call, because the
    // destructor writes to whichever entry is last when the scope ends, on every return path.
    Uint64 start = record ? SDL_GetPerformanceCounter() : 0;
    ~TimedCall() {
        if (record && !record->empty())
            record->back().ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 /
                                static_cast<double>(SDL_GetPerformanceFrequency());
    }
};

// Rounds each channel to a byte, 0.5 becoming 128, and copies the four bytes of an SDL_Color into
// an int. The copy keeps SDL's byte order on any machine, so Flush can pass the ints back as
// SDL_Color.
int PackColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f);
    };
    SDL_Color s{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    int packed;
    std::memcpy(&packed, &s, sizeof packed);
    return packed;
}

}  // namespace

// The vectors are references into either the caller's buffers or the context's own, so buffers_
// has to be initialised before them and shared buffers must outlive the context. Sharing them
// keeps their capacity from one context to the next.
RenderContext::RenderContext(RenderDevice& device, const View& view, TextCache& text,
                             Buffers* buffers)
    : device_(device),
      view_(view),
      text_(text),
      buffers_(buffers ? *buffers : own_),
      clipStack_(buffers_.clips),
      xy_(buffers_.xy),
      colors_(buffers_.colors),
      uv_(buffers_.uv),
      indices_(buffers_.indices) {
    // Shared buffers may still hold what an interrupted frame left.
    clipStack_.clear();
    xy_.clear();
    colors_.clear();
    uv_.clear();
    indices_.clear();
    // Room for 512 quads: 2048 vertices with two floats each for position and for uv, and 3072
    // indices. The capacity of xy_ stands for that of the others.
    if (xy_.capacity() < 4096) {
        xy_.reserve(4096);
        colors_.reserve(2048);
        uv_.reserve(4096);
        indices_.reserve(3072);
        buffers_.lines.reserve(16);
        clipStack_.reserve(8);
    }
}

RenderContext::~RenderContext() {
    // The last batch still belongs to the active clip, so it is drawn before the clip is removed.
    Flush();
    if (clipSet_) SDL_RenderSetClipRect(device_.Native(), nullptr);
}

int RenderContext::ScreenWidth() const {
    return view_.width;
}
int RenderContext::ScreenHeight() const {
    return view_.height;
}
float RenderContext::PixelsPerUnit() const {
    return view_.PixelsPerUnit();
}
Vector2 RenderContext::WorldToPixel(const Vector3& world) const {
    return view_.WorldToScreen(world);
}

PixelRect RenderContext::LocalRectToPixels(const Affine& world, const Rect& local) const {
    float xs[2] = {local.x, local.xMax()}, ys[2] = {local.y, local.yMax()};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (float x : xs)
        for (float y : ys) {
            Vector2 p = view_.WorldToScreen(world.Apply({x, y, 0}));
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    int x0 = static_cast<int>(std::floor(minX + 0.5f)),
        y0 = static_cast<int>(std::floor(minY + 0.5f));
    int x1 = static_cast<int>(std::floor(maxX + 0.5f)),
        y1 = static_cast<int>(std::floor(maxY + 0.5f));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Each entry is already cut by the one below it, so the top alone is the clip in force and popping
// restores the outer one. The renderer is not touched until the next draw calls ApplyClip.
void RenderContext::PushClip(const PixelRect& clip) {
    clipStack_.push_back(clipStack_.empty() ? clip : PixelRect::Intersect(clipStack_.back(), clip));
}

void RenderContext::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

// Brings the renderer to the overlap of the draw's own clip and the top of the stack, or to no
// clip when there is neither.
void RenderContext::ApplyClip(const PixelRect* clip) {
    bool want = clip || !clipStack_.empty();
    PixelRect r;
    if (want) {
        if (clip && !clipStack_.empty())
            r = PixelRect::Intersect(*clip, clipStack_.back());
        else
            r = clip ? *clip : clipStack_.back();
    }
    // An unchanged clip returns here without a flush, which is what lets successive draws share a
    // batch.
    if (want == clipSet_ && (!want || r == activeClip_)) return;
    // The waiting triangles were submitted under the old clip, so they are drawn, and recorded,
    // before it changes.
    Flush();
    clipSet_ = want;
    activeClip_ = r;
    if (auto* rec = buffers_.record) {
        DrawCall& d = rec->emplace_back();
        d.kind = DrawCall::Kind::Clip;
        d.clipped = want;
        d.clip = r;
    }
    if (want) {
        SDL_Rect sr{r.x, r.y, std::max(0, r.width), std::max(0, r.height)};
        SDL_RenderSetClipRect(device_.Native(), &sr);
    } else {
        SDL_RenderSetClipRect(device_.Native(), nullptr);
    }
}

// Draws the batch as one call and empties it. The number of colours is the number of vertices, as
// each vertex adds one colour but two floats to xy_ and uv_. Clearing keeps the capacity, so the
// next batch seldom allocates. batchTexture_ stays set, and triangles with the same texture can
// follow.
void RenderContext::Flush() {
    if (indices_.empty()) return;
    if (auto* rec = buffers_.record) {
        DrawCall& d = rec->emplace_back();
        d.kind = DrawCall::Kind::Geometry;
        d.texture = batchTexture_;
        // The record copies the arrays because they are cleared below.
        d.xy = xy_;
        d.uv = uv_;
        d.colors = colors_;
        d.indices = indices_;
    }
    TimedCall timed{buffers_.record};
    SDL_RenderGeometryRaw(device_.Native(), batchTexture_, xy_.data(), sizeof(float) * 2,
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(int),
                          uv_.data(), sizeof(float) * 2, static_cast<int>(colors_.size()),
                          indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
    ++batches_;
    xy_.clear();
    colors_.clear();
    uv_.clear();
    indices_.clear();
}

// Appends triangles to the batch with their vertices already in screen pixels, so shapes with
// different transforms can share a draw call. The clip and the texture are settled first, since
// either may flush what is waiting.
void RenderContext::Submit(SDL_Texture* texture, const Affine& world, const SpriteVertex* vertices,
                           int vertexCount, const int* indices, int indexCount, const Color& color,
                           const PixelRect* clip) {
    if (color.a <= 0 || vertexCount <= 0 || indexCount <= 0) return;
    ApplyClip(clip);
    if (clipSet_ && activeClip_.Empty()) return;
    if (texture != batchTexture_) {
        // Flush draws with batchTexture_, so it has to run before the new texture is stored.
        Flush();
        // Geometry ignores a texture's colour mods: the vertex colours carry the tint.
        batchTexture_ = texture;
    }
    // The limit is tested before appending, so the triangles of one call stay together in a batch.
    // The base index is read after this, because a flush sets it back to 0.
    if (colors_.size() + vertexCount > 60000) Flush();
    float ppu = view_.PixelsPerUnit();
    // Joins the object's transform and the view into one, so each vertex costs four
    // multiplications. The y row is negated because the world's y grows up and the screen's grows
    // down. With 100 pixels per unit and an 800 x 600 view centred on the origin, an object at (1,
    // 2) lands at cx = 100 + 400 = 500 and cy = 300 - 200 = 100.
    float ax = ppu * world.m[0][0], bx = ppu * world.m[0][1];
    float cx = (world.t.x - view_.center.x) * ppu + view_.width * 0.5f;
    float ay = -ppu * world.m[1][0], by = -ppu * world.m[1][1];
    float cy = view_.height * 0.5f - (world.t.y - view_.center.y) * ppu;
    int base = static_cast<int>(colors_.size());
    int packed = PackColor(color);
    for (int i = 0; i < vertexCount; ++i) {
        const SpriteVertex& v = vertices[i];
        xy_.push_back(ax * v.position.x + bx * v.position.y + cx);
        xy_.push_back(ay * v.position.x + by * v.position.y + cy);
        uv_.push_back(v.uv.x);
        uv_.push_back(v.uv.y);
        colors_.push_back(packed);
    }
    // The caller's indices count from its own first vertex: with 8 vertices waiting, 0 1 2 becomes
    // 8 9 10.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void RenderContext::Quad(SDL_Texture* texture, const Affine& world, float x0, float y0, float x1,
                         float y1, float u0, float v0, float u1, float v1, const Color& color,
                         const PixelRect* clip) {
    // Counts the quads asked for, including those that turn out invisible.
    ++quads_;
    if (color.a <= 0 || Copy(texture, world, x0, y0, x1, y1, u0, v0, u1, v1, color, clip)) return;
    // Texture v runs down the image while local y runs up: the top edge takes v0.
    SpriteVertex q[4] = {
        {{x0, y1}, {u0, v0}}, {{x1, y1}, {u1, v0}}, {{x1, y0}, {u1, v1}}, {{x0, y0}, {u0, v1}}};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Submit(texture, world, q, 4, kIdx, 6, color, clip);
}

// Draws the quad as a single SDL copy or fill. True means it is dealt with, even if nothing was
// visible; false asks Quad to use triangles instead. Each false return comes before the clip or
// the batch is touched, so the fallback starts from an unchanged state.
bool RenderContext::Copy(SDL_Texture* texture, const Affine& world, float x0, float y0, float x1,
                         float y1, float u0, float v0, float u1, float v1, const Color& color,
                         const PixelRect* clip) {
    // A source rectangle cannot run backwards, so mirrored uvs are left to the triangles.
    if (u1 < u0 || v1 < v0) return false;
    float ppu = view_.PixelsPerUnit();
    float ax = ppu * world.m[0][0], bx = ppu * world.m[0][1];
    float cx = (world.t.x - view_.center.x) * ppu + view_.width * 0.5f;
    float ay = -ppu * world.m[1][0], by = -ppu * world.m[1][1];
    float cy = view_.height * 0.5f - (world.t.y - view_.center.y) * ppu;
    // The image's top-left corner on screen and its right and down edges.
    float px = ax * x0 + bx * y1 + cx, py = ay * x0 + by * y1 + cy;
    float e1x = ax * (x1 - x0), e1y = ay * (x1 - x0);
    float e2x = bx * (y0 - y1), e2y = by * (y0 - y1);
    float l1 = std::sqrt(e1x * e1x + e1y * e1y), l2 = std::sqrt(e2x * e2x + e2y * e2y);
    if (l1 < 1e-4f || l2 < 1e-4f) return true;  // edge-on: nothing to see
    // Skewed shapes (non-uniform scale under a turned parent) need free triangles.
    if (std::fabs(e1x * e2x + e1y * e2y) > 1e-3f * l1 * l2) return false;
    // The cross product of the right and down edges is positive for an unflipped image. Flipped in
    // x, edges such as (-10, 0) and (0, 5) give -50 and an angle of 180 degrees; SDL's vertical
    // flip together with that half turn is the horizontal mirror wanted.
    bool mirrored = e1x * e2y - e1y * e2x < 0;
    double angle = std::atan2(e1y, e1x) * 57.29577951308232;
    bool straight = std::fabs(angle) < 1e-3 && !mirrored;
    // SDL can turn a texture copy but not a plain fill, so a turned fill needs triangles.
    if (!texture && !straight) return false;

    ApplyClip(clip);
    if (clipSet_ && activeClip_.Empty()) return true;
    Flush();  // keeps the order with batched triangles
    // SDL turns a copy about the centre of its rectangle, so dst is the unturned rectangle around
    // the quad's middle.
    float mx = px + (e1x + e2x) * 0.5f, my = py + (e1y + e2y) * 0.5f;
    SDL_FRect dst{mx - l1 * 0.5f, my - l2 * 0.5f, l1, l2};
    if (straight) {
        // Whole-pixel edges, each computed from its own local coordinate alone, so quads that
        // share an edge (nine-slice parts, tiles) meet exactly instead of leaving a seam.
        float left = std::round(px), top = std::round(py);
        float right = std::round(ax * x1 + bx * y1 + cx),
              bottom = std::round(ay * x0 + by * y0 + cy);
        // A sliver can round away: edges at 10.1 and 10.4 both become 10, and there is nothing to
        // draw.
        if (right <= left || bottom <= top) return true;
        dst = {left, top, right - left, bottom - top};
    }
    // A whole texture made for this size is copied 1:1: the edges' rounding may leave it a
    // pixel off, which would scale (and blur) all of it.
    if (texture && u0 <= 0 && v0 <= 0 && u1 >= 1 && v1 >= 1) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Rounding two edges can change a side by up to one pixel; a larger difference is real
        // scaling and is kept.
        if (std::fabs(dst.w - tw) <= 1.01f && std::fabs(dst.h - th) <= 1.01f) {
            // A turned copy takes the size change half on each side to keep its centre, then moves
            // to a whole pixel. For a width of 101 and a texture of 100, x moves by 0.5 before
            // rounding.
            if (!straight) dst.x += (dst.w - tw) * 0.5f, dst.y += (dst.h - th) * 0.5f;
            dst.w = static_cast<float>(tw), dst.h = static_cast<float>(th);
            if (!straight) dst.x = std::round(dst.x), dst.y = std::round(dst.y);
        }
    }
    // Going through PackColor gives a direct copy exactly the same colour bytes as batched
    // triangles.
    int packed = PackColor(color);
    SDL_Color c;
    std::memcpy(&c, &packed, sizeof c);
    SDL_Renderer* r = device_.Native();
    ++batches_;
    // The entry is written before the drawing call so that the timer below finds it as the last
    // one.
    if (auto* rec = buffers_.record) {
        DrawCall& d = rec->emplace_back();
        d.kind = !texture   ? DrawCall::Kind::Fill
                 : straight ? DrawCall::Kind::Copy
                            : DrawCall::Kind::CopyRotated;
        d.texture = texture;
        d.dst[0] = dst.x, d.dst[1] = dst.y, d.dst[2] = dst.w, d.dst[3] = dst.h;
        d.angle = angle;
        d.mirrored = mirrored;
        d.opaque = straight && c.a == 255 && RenderDevice::IsOpaque(texture);
        d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
        if (texture && (u0 > 0 || v0 > 0 || u1 < 1 || v1 < 1)) {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            d.hasSource = true;
            d.source = {static_cast<int>(std::lround(u0 * tw)),
                        static_cast<int>(std::lround(v0 * th)), 0, 0};
            d.source.width = std::max(1, static_cast<int>(std::lround(u1 * tw)) - d.source.x);
            d.source.height = std::max(1, static_cast<int>(std::lround(v1 * th)) - d.source.y);
        }
    }
    TimedCall timed{buffers_.record};
    if (!texture) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
        return true;
    }
    // The mods stay on the texture after the call, so they are set for every copy; otherwise a
    // texture drawn twice would carry over the earlier tint.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_Rect src;
    const SDL_Rect* srcp = nullptr;
    if (u0 > 0 || v0 > 0 || u1 < 1 || v1 < 1) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Both ends are rounded and the size is their difference, so neighbouring slices share a
        // boundary without a gap or overlap. In a texture 64 wide, u from 0.25 to 0.5 gives x = 16
        // and width 32 - 16 = 16. At least one pixel is kept, as a very thin slice could round to
        // none.
        src.x = static_cast<int>(std::lround(u0 * tw));
        src.y = static_cast<int>(std::lround(v0 * th));
        src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
        srcp = &src;
    }
    const unsigned char rgba[4] = {c.r, c.g, c.b, c.a};
    // SoftCopy declines when it has no pixels to work on or when SDL is the better choice; the
    // copy then goes on below.
    if (SoftCopy(texture, srcp, dst, straight, angle, mirrored, rgba)) return true;
    // Blending an opaque picture changes nothing but costs a read of every pixel beneath.
    const bool plain = straight && c.a == 255 && RenderDevice::IsOpaque(texture);
    if (plain) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(r, texture, srcp, &dst);
        // Blending is put back because later copies of this texture may be faded and do not set
        // the mode themselves.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else if (straight)
        SDL_RenderCopyF(r, texture, srcp, &dst);
    else
        SDL_RenderCopyExF(r, texture, srcp, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

// Draws the copy on the CPU, straight from the texture's pixels into the target's. It returns
// false, with nothing drawn, when the device cannot give the pixels of both, and the caller then
// uses SDL. A null src means the whole texture.
bool RenderContext::SoftCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                             bool straight, double angle, bool mirrored,
                             const unsigned char rgba[4]) {
    SoftCompositor::Plane screen, pixels;
    if (!device_.TargetPixels(screen) || !device_.TexturePixels(texture, pixels)) return false;
    const SoftCompositor::Box from = src ? SoftCompositor::Box{src->x, src->y, src->w, src->h}
                                         : SoftCompositor::Box{0, 0, pixels.width, pixels.height};
    const SoftCompositor::Tint tint{rgba[0], rgba[1], rgba[2], rgba[3]};
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // One to one needs an unturned copy of equal size at a whole-pixel position; then source
    // pixels map directly onto screen pixels and no scaling is needed.
    const bool oneToOne = straight && dst.w == static_cast<float>(from.w) &&
                          dst.h == static_cast<float>(from.h) && dst.x == std::floor(dst.x) &&
                          dst.y == std::floor(dst.y);
    // A plain straight copy is SDL's fast blit already.
    if (oneToOne && plain) return false;
    SDL_RenderFlush(device_.Native());  // keeps the order with what SDL has queued
    // Writing to the pixels bypasses SDL's clip, so the active one is passed along; without one
    // the whole target is the limit.
    const SoftCompositor::Box clip =
        clipSet_ ? SoftCompositor::Box{activeClip_.x, activeClip_.y, std::max(0, activeClip_.width),
                                       std::max(0, activeClip_.height)}
                 : SoftCompositor::Box{0, 0, screen.width, screen.height};
    if (oneToOne)
        SoftCompositor::CopyTinted(pixels, from, screen, static_cast<int>(dst.x),
                                   static_cast<int>(dst.y), clip, tint);
    else
        SoftCompositor::CopyTurned(pixels, from, screen, dst.x, dst.y, dst.w, dst.h,
                                   straight ? 0 : angle, mirrored, clip, tint);
    return true;
}

void RenderContext::DrawSprite(const Sprite& sprite, const Affine& world, const Rect& local,
                               const Color& color, const UVRect& uv, const PixelRect* clip) {
    // How many screen pixels each native pixel of the sprite covers here, on each axis.
    float ppu = view_.PixelsPerUnit();
    // The length of a matrix column is the scale along that axis whatever the rotation. For 2
    // units at 50 pixels per unit, a sprite 200 pixels wide covers 100 pixels, scale 0.5; showing
    // just half of its width gives 100 / 100 = 1.
    float sx = ppu * std::hypot(world.m[0][0], world.m[1][0]) * std::fabs(local.width);
    float sy = ppu * std::hypot(world.m[0][1], world.m[1][1]) * std::fabs(local.height);
    float nw = sprite.Width() * std::fabs(uv.u1 - uv.u0),
          nh = sprite.Height() * std::fabs(uv.v1 - uv.v0);
    float scaleX = nw > 0 ? sx / nw : 0.f, scaleY = nh > 0 ? sy / nh : 0.f;
    // An axis without a usable scale borrows the other's. If both are 0, SpriteTexture falls back
    // to the screen's density.
    if (scaleX <= 0) scaleX = scaleY;
    if (scaleY <= 0) scaleY = scaleX;
    SDL_Texture* tex = SpriteTexture(sprite, scaleX, scaleY);
    if (!tex) return;
    Quad(tex, world, local.x, local.y, local.xMax(), local.yMax(), uv.u0, uv.v0, uv.u1, uv.v1,
         color, clip);
}

// Picks the raster for a given scale, in screen pixels per native sprite pixel. The negated
// comparisons also catch NaN, and one bad axis replaces both scales. The result can be null, in
// which case the callers draw nothing.
SDL_Texture* RenderContext::SpriteTexture(const Sprite& sprite, float scaleX, float scaleY) {
    if (!(scaleX > 0) || !(scaleY > 0)) scaleX = scaleY = RasterScale(view_);
    int w = 0, h = 0;
    sprite.WantedSize(scaleX, scaleY, w, h);
    return const_cast<Sprite&>(sprite).Texture(device_, w, h, exactRasters_);
}

// Draws nine parts: the corners keep their size, the edges stretch along one axis and the centre
// along both. A sprite without borders or without a size is handed to DrawSprite as one picture.
void RenderContext::DrawSpriteSliced(const Sprite& sprite, const Affine& world, const Rect& local,
                                     const Color& color, float unitsPerPixel,
                                     const PixelRect* clip) {
    if (!sprite.HasBorders() || sprite.Width() <= 0 || sprite.Height() <= 0) {
        DrawSprite(sprite, world, local, color, {}, clip);
        return;
    }
    // The borders keep their size: the sprite is rasterised at the scale they are shown at.
    const float ppu = view_.PixelsPerUnit() * unitsPerPixel;
    SDL_Texture* tex = SpriteTexture(sprite, ppu * std::hypot(world.m[0][0], world.m[1][0]),
                                     ppu * std::hypot(world.m[0][1], world.m[1][1]));
    if (!tex) return;
    float l = sprite.borderLeft * unitsPerPixel, r = sprite.borderRight * unitsPerPixel;
    float b = sprite.borderBottom * unitsPerPixel, t = sprite.borderTop * unitsPerPixel;
    // Borders larger than the rectangle shrink together so the corners still meet.
    float w = std::fabs(local.width), h = std::fabs(local.height);
    // Left 6 and right 4 in a width of 5 give k = 0.5, so the borders become 3 and 2 and fill the
    // width exactly.
    if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k, r *= k;
    }
    if (b + t > h && b + t > 0) {
        float k = h / (b + t);
        b *= k, t *= k;
    }
    float xs[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
    float ys[4] = {local.y, local.y + b, local.yMax() - t, local.yMax()};
    // The uvs still span the full borders, so borders that were shrunk show the whole corner
    // picture smaller instead of cutting it.
    float us[4] = {0, sprite.borderLeft / sprite.Width(), 1 - sprite.borderRight / sprite.Width(),
                   1};
    // v counts from the top: the bottom row of the rectangle takes the bottom of the image.
    float vs[4] = {1, 1 - sprite.borderBottom / sprite.Height(), sprite.borderTop / sprite.Height(),
                   0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A missing border, or a centre squeezed to nothing, leaves an empty row or column.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Quad(tex, world, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j],
                 color, clip);
        }
}

// Repeats the sprite from the bottom-left corner, cutting the last column and the top row where
// they pass the rectangle.
void RenderContext::DrawSpriteTiled(const Sprite& sprite, const Affine& world, const Rect& local,
                                    const Color& color, float unitsPerPixel,
                                    const PixelRect* clip) {
    // Tiles are shown at their own size: rasterised at that scale.
    const float ppu = view_.PixelsPerUnit() * unitsPerPixel;
    SDL_Texture* tex = SpriteTexture(sprite, ppu * std::hypot(world.m[0][0], world.m[1][0]),
                                     ppu * std::hypot(world.m[0][1], world.m[1][1]));
    if (!tex) return;
    float tw = sprite.Width() * unitsPerPixel, th = sprite.Height() * unitsPerPixel;
    if (tw <= 0 || th <= 0 || local.width <= 0 || local.height <= 0) return;
    constexpr int kMaxTiles = 4096;
    // A width of 10 with tiles of 4 needs ceil(2.5) = 3 columns. The small subtraction keeps float
    // error from adding an invisible one: 3.00001 still counts as 3.
    int nx = static_cast<int>(std::ceil(local.width / tw - 1e-4f));
    int ny = static_cast<int>(std::ceil(local.height / th - 1e-4f));
    // Beyond this many tiles the sprite is stretched once over the whole rectangle, which bounds
    // the work of one call.
    if (static_cast<long>(nx) * ny > kMaxTiles) {
        DrawSprite(sprite, world, local, color, {}, clip);
        return;
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x0 = local.x + i * tw, y0 = local.y + j * th;
            float x1 = std::min(x0 + tw, local.xMax()), y1 = std::min(y0 + th, local.yMax());
            // A cut tile shows its left and bottom part, because v runs down the image while the
            // tiles grow upwards. With a tile height of 4 and 2 left, vTop = 0.5 and v runs from
            // 0.5 to 1, the lower half.
            float u1 = (x1 - x0) / tw, vTop = 1 - (y1 - y0) / th;
            Quad(tex, world, x0, y0, x1, y1, 0, vTop, u1, 1, color, clip);
        }
}

void RenderContext::DrawRect(const Affine& world, const Rect& local, const Color& color,
                             const PixelRect* clip) {
    // A null texture makes this a plain fill, and the uvs are then of no effect.
    Quad(nullptr, world, local.x, local.y, local.xMax(), local.yMax(), 0, 0, 1, 1, color, clip);
}

// Sends free geometry to the batch without trying a direct copy. With a null sprite the triangles
// are filled in the plain colour.
void RenderContext::DrawTriangles(const Sprite* sprite, const Affine& world,
                                  const SpriteVertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, const Color& color, const PixelRect* clip) {
    SDL_Texture* tex = nullptr;
    if (sprite) {
        // The shown scale from how far the vertices reach against how much of the picture
        // they map (a radial fill over a rectangle); else the screen's density.
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
        for (int i = 0; i < vertexCount; ++i) {
            const SpriteVertex& v = vertices[i];
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
            minU = std::min(minU, v.uv.x), maxU = std::max(maxU, v.uv.x);
            minV = std::min(minV, v.uv.y), maxV = std::max(maxV, v.uv.y);
        }
        float scaleX = 0, scaleY = 0;
        const float ppu = view_.PixelsPerUnit();
        // Small uv spans would make the division unreliable, so the scales then stay 0 and the
        // screen's density is used. For vertices reaching 2 units over half of a sprite 100 pixels
        // wide, at 50 pixels per unit, the scale is 50 * 2 / (0.5 * 100) = 2.
        if (maxU - minU > 0.05f && maxV - minV > 0.05f && sprite->Width() > 0 &&
            sprite->Height() > 0) {
            scaleX = ppu * std::hypot(world.m[0][0], world.m[1][0]) * (maxX - minX) /
                     ((maxU - minU) * sprite->Width());
            scaleY = ppu * std::hypot(world.m[0][1], world.m[1][1]) * (maxY - minY) /
                     ((maxV - minV) * sprite->Height());
        }
        tex = SpriteTexture(*sprite, scaleX, scaleY);
        if (!tex) return;
    }
    Submit(tex, world, vertices, vertexCount, indices, indexCount, color, clip);
}

Vector2 RenderContext::MeasureText(std::string_view text, float fontSize) const {
    return text_.Measure(text, fontSize);
}

void RenderContext::DrawText(std::string_view text, float fontSize, const Affine& world,
                             const Vector2& topLeft, TextAlign align, const Color& color,
                             const PixelRect* clip) {
    Text(text, fontSize, world, topLeft, align, color, nullptr, 0, clip);
}

void RenderContext::DrawTextOutlined(std::string_view text, float fontSize, const Affine& world,
                                     const Vector2& topLeft, TextAlign align, const Color& fill,
                                     const Color& outline, float outlineWidth,
                                     const PixelRect* clip) {
    Text(text, fontSize, world, topLeft, align, fill, &outline, outlineWidth, clip);
}

// Draws the lines of a text as textured quads in two passes. The first fetches each line from the
// cache and finds the widest, which centring and right alignment need before the first line can be
// placed. The second places the lines downwards from topLeft.
void RenderContext::Text(std::string_view text, float fontSize, const Affine& world,
                         const Vector2& topLeft, TextAlign align, const Color& color,
                         const Color* outline, float outlineWidth, const PixelRect* clip) {
    if (text.empty() || fontSize <= 0 || color.a <= 0) return;
    // Render at the size the text really covers on screen, so it stays sharp when scaled.
    float axis = std::sqrt(world.m[0][0] * world.m[0][0] + world.m[1][0] * world.m[1][0]);
    float pxPerUnit = view_.PixelsPerUnit() * axis;
    // The size follows the x axis alone, so uneven scaling still stretches the text. A font size
    // of 0.5 at 100 pixels per unit is rendered at 50 pixels; toLocal is then 0.01, and an outline
    // 0.03 wide becomes 3 pixels.
    int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * pxPerUnit)), 1, 512);
    const float toLocal = fontSize / pixelSize;
    TextCache::Outline rim;
    if (outline) {
        rim.pixels = std::max(1, static_cast<int>(std::lround(outlineWidth / toLocal)));
        // The fill is baked opaque because the tint applies its alpha when drawing; baking it as
        // well would fade the text twice.
        rim.fill = color.WithAlpha(1);
        rim.edge = *outline;
    }
    // Baked colours are only faded; plain white lines take the whole tint.
    Color tint = outline ? Color(1, 1, 1, color.a) : color;
    float blockWidth = 0;
    // The advance of the size the lines were rendered at (another while one is being made).
    float lineHeight = 0;
    auto& rendered = buffers_.lines;
    // These are pointers to the cache's own lines, so they have to stay valid until the second
    // pass is over.
    rendered.clear();
    TextCache::ForEachLine(text, [&](std::string_view line) {
        const TextCache::Line& l =
            text_.Get(device_, text, line, pixelSize, outline ? &rim : nullptr, exactRasters_);
        rendered.push_back(&l);
        // A line without a size has nothing to measure, but it was stored above so that it still
        // takes up its height.
        if (l.pixelSize <= 0) return;
        if (lineHeight <= 0) lineHeight = static_cast<float>(l.lineSkip) * fontSize / l.pixelSize;
        // Each line is scaled by the size it was really rendered at, which may differ from
        // pixelSize, and its padding is left out of the width.
        blockWidth = std::max(blockWidth, (l.width - 2 * l.pad) * fontSize / l.pixelSize);
    });
    if (lineHeight <= 0) return;  // blank lines only
    float top = topLeft.y;
    for (const TextCache::Line* l : rendered) {
        if (l->texture) {
            const float k = fontSize / l->pixelSize;
            float pad = l->pad * k;
            // The padding is excluded while aligning and added back around the quad, so it hangs
            // over the edges and padded text lines up with unpadded text.
            float w = l->width * k - 2 * pad, h = l->height * k - 2 * pad;
            float x = topLeft.x;
            if (align == TextAlign::Center) x += (blockWidth - w) / 2;
            if (align == TextAlign::Right) x += blockWidth - w;
            Quad(l->texture, world, x - pad, top - h - pad, x + w + pad, top + pad, 0, 0, 1, 1,
                 tint, clip);
        }
        // Lines without a texture move the position too, which keeps blank lines in the block.
        top -= lineHeight;
    }
}

}  // namespace engine
