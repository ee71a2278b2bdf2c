#include "engine/render/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FontLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
constexpr size_t kKeepLines = 512;
constexpr size_t kKeepMeasures = 4096;
constexpr std::uint64_t kUnusedFrames = 120;

std::uint32_t Pack(const Color& c) {
    auto b = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
    };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

SDL_Color ToSdl(const Color& c, float alpha) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(alpha)};
}

// The rim (the font's own outline) with the fill blended on top, in one surface, so a fading
// label shows no seams where separate copies would overlap.
SDL_Surface* RenderOutlined(TTF_Font* f, const std::string& s, const TextCache::Outline& o,
                            int& pad) {
    pad = std::max(1, o.pixels);
    const FontLibrary& ttf = FontLibrary::Opened();
    ttf.SetFontOutline(f, pad);
    SDL_Surface* back = ttf.RenderUTF8_Blended(f, s.c_str(), ToSdl(o.edge, o.edge.a));
    ttf.SetFontOutline(f, 0);
    SDL_Surface* front = ttf.RenderUTF8_Blended(f, s.c_str(), ToSdl(o.fill, 1));
    if (!back || !front) {
        if (back) SDL_FreeSurface(back);
        if (front) SDL_FreeSurface(front);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    SDL_Rect at{pad, pad, front->w, front->h};
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
    return back;
}

int MeasureSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}
}  // namespace

TextCache::TextCache(Runtime& runtime) {
    // Room for the most entries each map holds, so that they never rehash in play.
    lines_.reserve(2 * kKeepLines);
    measured_.reserve(kKeepMeasures);
}

TextCache::~TextCache() {
    for (auto& [key, e] : lines_)
        if (e.line.texture && !e.life.expired()) SDL_DestroyTexture(e.line.texture);
}

std::vector<std::string_view> TextCache::SplitLines(std::string_view text) {
    std::vector<std::string_view> out;
    ForEachLine(text, [&](std::string_view line) { out.push_back(line); });
    return out;
}

float TextCache::LineHeight(std::string_view text, float fontSize) {
    Font* font = Font::For(text);
    int size = MeasureSize(fontSize);
    TTF_Font* f = font ? font->AtSize(size) : nullptr;
    if (!f) return fontSize;
    return FontLibrary::Opened().FontLineSkip(f) * fontSize / size;
}

Vector2 TextCache::Measure(std::string_view text, float fontSize) {
    if (text.empty() || fontSize <= 0) return {0, 0};
    char size[32];
    const int n = std::snprintf(size, sizeof size, "%.9g|", fontSize);
    key_.assign(size, n > 0 ? static_cast<size_t>(n) : 0);
    key_.append(text);
    if (auto it = measured_.find(std::string_view(key_)); it != measured_.end()) return it->second;
    if (measured_.size() >= kKeepMeasures) measured_.clear();
    Vector2 measured = MeasureNow(text, fontSize);
    measured_.emplace(std::pmr::string(key_, &pool_), measured);
    return measured;
}

Vector2 TextCache::MeasureNow(std::string_view text, float fontSize) {
    Font* font = Font::For(text);
    int size = MeasureSize(fontSize);
    TTF_Font* f = font ? font->AtSize(size) : nullptr;
    std::size_t lines = 0;
    ForEachLine(text, [&](std::string_view) { ++lines; });
    if (!f) return {0, fontSize * lines};
    float scale = fontSize / size;
    int widest = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty()) return;
        int w = 0, h = 0;
        line_.assign(line);
        if (FontLibrary::Opened().SizeUTF8(f, line_.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    });
    return {widest * scale, FontLibrary::Opened().FontLineSkip(f) * scale * lines};
}

const TextCache::Line& TextCache::Get(RenderDevice& device, std::string_view text,
                                      std::string_view line, int pixelSize,
                                      const Outline* outline) {
    static const Line kBlank;
    if (line.empty() || pixelSize <= 0) return kBlank;
    // The font follows the whole block (a CJK block draws its digits in the CJK face too).
    Font* font = Font::For(text);
    char tag[96];
    int n = outline ? std::snprintf(tag, sizeof tag, "%c%d|o%d:%08x:%08x|",
                                    font == Font::Display() ? 'd' : 'c', pixelSize, outline->pixels,
                                    Pack(outline->fill), Pack(outline->edge))
                    : std::snprintf(tag, sizeof tag, "%c%d|", font == Font::Display() ? 'd' : 'c',
                                    pixelSize);
    key_.assign(tag, n > 0 ? static_cast<size_t>(n) : 0);
    key_.append(line);
    const std::string_view key = key_;
    auto it = lines_.find(key);
    auto life = device.Life();
    if (it != lines_.end() && !it->second.life.expired() && !it->second.life.owner_before(life) &&
        !life.owner_before(it->second.life)) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    Entry e;
    e.life = device.Life();
    e.lastUsed = frame_;
    TTF_Font* f = font ? font->AtSize(pixelSize) : nullptr;
    if (f) {
        line_.assign(line);
        const std::string& s = line_;
        SDL_Surface* surface = outline ? RenderOutlined(f, s, *outline, e.line.pad)
                                       : FontLibrary::Opened().RenderUTF8_Blended(
                                             f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            e.line.texture = SDL_CreateTextureFromSurface(device.Native(), surface);
            e.line.width = surface->w;
            e.line.height = surface->h;
            SDL_FreeSurface(surface);
            if (e.line.texture) {
                SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.line.texture, SDL_ScaleModeLinear);
            }
        } else {
            Log::Write("Text: cannot render '", s, "': ", TTF_GetError());
        }
    }
    if (it != lines_.end()) {
        if (it->second.line.texture && !it->second.life.expired())
            SDL_DestroyTexture(it->second.line.texture);
        it->second = e;
        return it->second.line;
    }
    return lines_.emplace(std::pmr::string(key, &pool_), e).first->second.line;
}

void TextCache::EndFrame() {
    ++frame_;
    if (lines_.size() <= kKeepLines) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            if (it->second.line.texture && !it->second.life.expired())
                SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
