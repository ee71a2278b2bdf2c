#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawCall.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteVertex.h"
#include "engine/render/TextCache.h"
#include "engine/render/UVRect.h"

struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class RenderDevice;
class Sprite;
class View;

// How the lines of a text block sit inside its width.
enum class TextAlign { Left, Center, Right };

// What a renderable draws with during one frame. All shapes are given in an object's local
// space (y up) with that object's world affine; the context applies the camera, so rotation
// (also the mirroring x turn), non-uniform scale and canvas scale all come out right.
// Quads that stay rectangles on screen become texture copies; other shapes are triangles,
// consecutive ones of one texture under one clip batched into one geometry call.
class RenderContext {
  public:
    // The batching and text scratch, kept across frames by whoever draws every frame so that
    // a frame allocates nothing once they have grown.
    struct Buffers {
        std::vector<float> xy, uv;
        std::vector<int> colors, indices;
        std::vector<PixelRect> clips;
        std::vector<const TextCache::Line*> lines;  // the text lines of one block
        // When set, every call made to the renderer is also appended here.
        std::vector<DrawCall>* record = nullptr;
    };

    // Without buffers the context keeps its own for its lifetime.
    RenderContext(RenderDevice& device, const View& view, TextCache& text,
                  Buffers* buffers = nullptr);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    int ScreenWidth() const;
    int ScreenHeight() const;
    // Screen pixels per world unit under the current camera.
    float PixelsPerUnit() const;
    // A world point in screen pixels (origin top left).
    Vector2 WorldToPixel(const Vector3& world) const;
    // The screen bounding box of a local rectangle.
    PixelRect LocalRectToPixels(const Affine& world, const Rect& local) const;

    // A sprite stretched over a local rectangle, optionally only part of it (filled images).
    void DrawSprite(const Sprite& sprite, const Affine& world, const Rect& local,
                    const Color& color, const UVRect& uv = {}, const PixelRect* clip = nullptr);
    // Nine-slice: the sprite's borders keep their size (unitsPerPixel local units per sprite
    // pixel), the middle stretches. Without borders this is DrawSprite.
    void DrawSpriteSliced(const Sprite& sprite, const Affine& world, const Rect& local,
                          const Color& color, float unitsPerPixel, const PixelRect* clip = nullptr);
    // The sprite repeated at its own size (unitsPerPixel) from the rectangle's lower left,
    // cut at the far edges.
    void DrawSpriteTiled(const Sprite& sprite, const Affine& world, const Rect& local,
                         const Color& color, float unitsPerPixel, const PixelRect* clip = nullptr);
    // A solid colour rectangle.
    void DrawRect(const Affine& world, const Rect& local, const Color& color,
                  const PixelRect* clip = nullptr);
    // Free-form triangles (radial fills, particles, lines); sprite null = solid colour.
    void DrawTriangles(const Sprite* sprite, const Affine& world, const SpriteVertex* vertices,
                       int vertexCount, const int* indices, int indexCount, const Color& color,
                       const PixelRect* clip = nullptr);

    // Text. fontSize and the results are in local units (UI: reference pixels). Lines split
    // at '\n'. The size is (widest line, line count × line height).
    Vector2 MeasureText(std::string_view text, float fontSize) const;
    // Draws the text block with its top-left corner at a local point; each line is aligned
    // inside the block's width.
    void DrawText(std::string_view text, float fontSize, const Affine& world,
                  const Vector2& topLeft, TextAlign align, const Color& color,
                  const PixelRect* clip = nullptr);

    // The same with a rim of outlineWidth local units in the outline colour, drawn as one
    // picture with the fill (fill.a fades both; the outline's own alpha is kept inside).
    void DrawTextOutlined(std::string_view text, float fontSize, const Affine& world,
                          const Vector2& topLeft, TextAlign align, const Color& fill,
                          const Color& outline, float outlineWidth,
                          const PixelRect* clip = nullptr);

    // Clips further draws to a screen rectangle (intersected with the enclosing clips).
    void PushClip(const PixelRect& clip);
    void PopClip();

    // Sprites drawn at a size not rasterised yet are rasterised now instead of shown scaled
    // from the nearest size while the worker makes it (a frame that is captured).
    void SetExactRasters(bool exact) { exactRasters_ = exact; }

    // Sends any batched geometry (done by the system at the end of each pass).
    void Flush();
    // Draw calls made this frame (after batching) and quads submitted, for the benchmarks.
    int BatchCount() const { return batches_; }
    int QuadCount() const { return quads_; }

  private:
    void Submit(SDL_Texture* texture, const Affine& world, const SpriteVertex* vertices,
                int vertexCount, const int* indices, int indexCount, const Color& color,
                const PixelRect* clip);
    void Quad(SDL_Texture* texture, const Affine& world, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, const Color& color, const PixelRect* clip);
    // Draws a quad with an orthogonal screen shape as a (rotated, mirrored) texture copy,
    // which is what every renderer does fastest; false when it needs free triangles.
    bool Copy(SDL_Texture* texture, const Affine& world, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, const Color& color, const PixelRect* clip);
    // The copies SDL's software renderer is slow at (tinted, faded, turned, scaled), drawn
    // straight into an offscreen target; false when SDL is to draw it.
    bool SoftCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, bool straight,
                  double angle, bool mirrored, const unsigned char rgba[4]);
    void ApplyClip(const PixelRect* clip);
    // The sprite's texture for scaleX x scaleY screen pixels per native pixel (0: the
    // screen's density).
    SDL_Texture* SpriteTexture(const Sprite& sprite, float scaleX, float scaleY);
    void Text(std::string_view text, float fontSize, const Affine& world, const Vector2& topLeft,
              TextAlign align, const Color& color, const Color* outline, float outlineWidth,
              const PixelRect* clip);

    RenderDevice& device_;
    const View& view_;
    TextCache& text_;
    Buffers own_;
    Buffers& buffers_;
    std::vector<PixelRect>& clipStack_;
    bool clipSet_ = false;
    PixelRect activeClip_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<float>& xy_;
    std::vector<int>& colors_;
    std::vector<float>& uv_;
    std::vector<int>& indices_;
    int batches_ = 0, quads_ = 0;
    bool exactRasters_ = true;
};

}  // namespace engine
