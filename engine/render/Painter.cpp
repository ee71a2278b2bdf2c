/*
 * Draws shapes and text into an offscreen device and saves the result as PNG. Each drawing call
 * turns its float colours into SDL's bytes and goes straight to the device's renderer, so later
 * calls paint over earlier ones. The device may be missing after construction, and each method
 * checks for that before using it. Text passes through the shared font lookup, a surface and a
 * short-lived texture.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FontLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Clamps to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f);
}

SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
}  // namespace

Painter::Painter(int width, int height) : width_(width), height_(height) {
    // The offscreen device sets the screen size as a window would; a picture is no screen.
    const int w = Screen::width(), h = Screen::height();
    device_ = RenderDevice::CreateOffscreen(width, height);
    Screen::SetSize(w, h);
}

Painter::~Painter() = default;

void Painter::Clear(const Color& color) {
    if (device_) device_->Clear(color);
}

void Painter::FillRect(float x, float y, float w, float h, const Color& color) {
    if (!device_) return;
    SDL_Renderer* r = device_->Native();
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(r, &rect);
}

void Painter::Line(float x0, float y0, float x1, float y1, float thickness, const Color& color) {
    if (!device_) return;
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment without length has no direction, and the divisions below would divide by zero.
    if (length <= 0) return;
    // The stroke is a quad: the segment widened by half the thickness on each side.
    const float h = thickness / 2;
    // (nx, ny) points across the stroke and (ex, ey) along it, both half the thickness long, so
    // the ends reach past the given points. From (10, 20) to (30, 20) with thickness 4 the quad
    // covers x 8 to 32 and y 18 to 22.
    const float nx = -dy / length * h, ny = dx / length * h;
    const float ex = dx / length * h, ey = dy / length * h;
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {
        {{x0 + nx - ex, y0 + ny - ey}, c, {0, 0}},
        {{x1 + nx + ex, y1 + ny + ey}, c, {0, 0}},
        {{x1 - nx + ex, y1 - ny + ey}, c, {0, 0}},
        {{x0 - nx - ex, y0 - ny - ey}, c, {0, 0}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(device_->Native(), nullptr, v, 4, indices, 6);
}

void Painter::Disc(float x, float y, float radius, const Color& color) {
    if (!device_ || radius <= 0) return;
    // The disc is a fan of 24 triangles around vertex 0, with the rim in vertices 1 to 24.
    constexpr int kSides = 24;
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[kSides + 1];
    int indices[kSides * 3];
    v[0] = {{x, y}, c, {0, 0}};
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        v[i + 1] = {{x + radius * std::cos(a), y + radius * std::sin(a)}, c, {0, 0}};
        indices[i * 3] = 0;
        indices[i * 3 + 1] = i + 1;
        // The modulo closes the ring: for i = 23 the next rim vertex is 24 % 24 + 1 = 1.
        indices[i * 3 + 2] = (i + 1) % kSides + 1;
    }
    SDL_RenderGeometry(device_->Native(), nullptr, v, kSides + 1, indices, kSides * 3);
}

bool Painter::Text(float x, float y, const std::string& text, int pixelSize, const Color& color,
                   Align align) {
    return DrawText(x, y, text, pixelSize, color, align, 0);
}

bool Painter::TextUp(float x, float y, const std::string& text, int pixelSize, const Color& color) {
    return DrawText(x, y, text, pixelSize, color, Align::Centre, -90);
}

bool Painter::DrawText(float x, float y, const std::string& text, int pixelSize, const Color& color,
                       Align align, double angle) {
    // An empty text counts as drawn as long as there is a device.
    if (!device_ || text.empty()) return device_ != nullptr;
    Font* font = Font::For(text);
    TTF_Font* f = font ? font->AtSize(pixelSize) : nullptr;
    if (!f) return false;
    SDL_Surface* s = FontLibrary::Opened().RenderUTF8_Blended(f, text.c_str(), ToSdl(color));
    if (!s) {
        Log::Write("Painter: cannot draw the text '", text, "': ", TTF_GetError());
        return false;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(device_->Native(), s);
    // The size has to be read before the surface is freed, as the placement below needs it.
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    SDL_FreeSurface(s);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FRect dst{x, y, w, h};
    if (angle != 0) {
        // Turned text ignores align and is centred on (x, y), because SDL turns the rectangle
        // about its own centre when no pivot is given. SDL's angles run clockwise, so -90 makes
        // the text read upwards.
        dst = {x - w / 2, y - h / 2, w, h};
    } else if (align == Align::Centre) {
        dst.x -= w / 2;
    } else if (align == Align::Right) {
        dst.x -= w;
    }
    SDL_RenderCopyExF(device_->Native(), t, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    SDL_DestroyTexture(t);
    return true;
}

bool Painter::SavePng(const std::string& path) const {
    if (!device_) return false;
    Image image;
    return device_->ReadPixels(image) && image.SavePng(path);
}

}  // namespace engine
