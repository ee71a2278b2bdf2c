#include "engine/render/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FontLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextWorker.h"

namespace engine {

namespace {
constexpr size_t kKeepLines = 512;
constexpr size_t kKeepMeasures = 4096;
constexpr std::uint64_t kUnusedFrames = 120;

// Goes into the cache key as red, green, blue, alpha bytes: opaque red prints as ff0000ff, and a
// channel of 0.5 rounds to 80. Colours that round alike share an entry.
std::uint32_t Pack(const Color& c) {
    auto b = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
    };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// Fonts are opened at whole sizes from 1 up, so callers scale back: 12.4 is measured at 12 and
// multiplied by 12.4 / 12.
int MeasureSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}
}  // namespace

TextCache::TextCache(Runtime& runtime) {
    // Room for the most entries each map holds, so that they never rehash in play.
    lines_.reserve(2 * kKeepLines);
    measured_.reserve(kKeepMeasures);
    recent_.reserve(kKeepMeasures);
    for (std::string* room : {&key_, &line_, &anySize_, &standIn_}) room->reserve(256);
}

TextCache::~TextCache() {
    worker_.reset();  // it hands back nothing more
    // A texture is destroyed only while its device's life token lasts; after that the pointer
    // counts as dead.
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
    // Nine significant digits tell any two floats apart, and the bar keeps the size from running
    // into a text that starts with digits.
    const int n = std::snprintf(size, sizeof size, "%.9g|", fontSize);
    key_.assign(size, n > 0 ? static_cast<size_t>(n) : 0);
    key_.append(text);
    if (auto it = measured_.find(std::string_view(key_)); it != measured_.end()) return it->second;
    // Measures carry no age to evict by, so a full map is emptied whole and refills with use.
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
        // A blank line adds no width but was counted above, so "a\n\nb" is three line advances
        // high.
        if (line.empty()) return;
        int w = 0, h = 0;
        line_.assign(line);
        if (FontLibrary::Opened().SizeUTF8(f, line_.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    });
    return {widest * scale, FontLibrary::Opened().FontLineSkip(f) * scale * lines};
}

namespace {
// The key of a line at any size: its own without the size after the font letter, nor the rim's
// pixels, which follow the size ("d40|o3:...|text" is "d|o:...|text").
void WithoutSize(std::string_view key, std::string& out) {
    const std::size_t bar = key.find('|');
    out.assign(key.substr(0, 1));
    if (bar == std::string_view::npos) return;
    std::string_view rest = key.substr(bar);
    if (rest.size() > 2 && rest[1] == 'o') {
        out.append("|o");
        rest.remove_prefix(2);
        while (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') rest.remove_prefix(1);
    }
    out.append(rest);
}
}  // namespace

// Neither token ordering before the other means they share one owner, so the entry was made for
// this very device. Expiry is tested apart, since two empty tokens would compare equal too.
bool TextCache::Valid(const Entry& e, const std::weak_ptr<char>& life) {
    return !e.life.expired() && !e.life.owner_before(life) && !life.owner_before(e.life);
}

// Map nodes do not move, so the returned reference survives later Get calls, but not an EndFrame
// that erases its entry.
const TextCache::Line& TextCache::Get(RenderDevice& device, std::string_view text,
                                      std::string_view line, int pixelSize, const Outline* outline,
                                      bool exact) {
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
    // A view into key_, which must stay unchanged until Store has used it; the other keys are
    // built in strings of their own.
    const std::string_view key = key_;
    auto it = lines_.find(key);
    auto life = device.Life();
    if (it != lines_.end() && Valid(it->second, life)) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    WithoutSize(key, anySize_);
    auto recent = recent_.find(std::string_view(anySize_));
    if (!exact && font && worker_ && recent != recent_.end()) {
        // Drawn before at another size (a label scaled by a tween): that one stands in, scaled,
        // while the worker renders this size.
        const int m = outline ? std::snprintf(tag, sizeof tag, "%d|o%d", recent->second.pixelSize,
                                              recent->second.rimPixels)
                              : std::snprintf(tag, sizeof tag, "%d|", recent->second.pixelSize);
        // Rebuilds the key the earlier size was stored under. For "d|o:...|text" last drawn at 40
        // with a rim of 3, the pieces are "d", "40|o3" and the rest from the colon on; without a
        // rim they are "d", "40|" and the text.
        standIn_.assign(key.substr(0, 1));
        standIn_.append(tag, m > 0 ? static_cast<size_t>(m) : 0);
        standIn_.append(anySize_, outline ? 3 : 2);
        auto old = lines_.find(std::string_view(standIn_));
        if (old != lines_.end() && Valid(old->second, life) && old->second.line.texture) {
            if (!recent->second.pending && worker_->Submit(key, *font, line, pixelSize, outline))
                recent->second.pending = true;
            old->second.lastUsed = frame_;
            return old->second.line;
        }
    }
    Entry e;
    e.life = life;
    e.lastUsed = frame_;
    e.line.pixelSize = pixelSize;
    TTF_Font* f = font ? font->AtSize(pixelSize) : nullptr;
    if (f) {
        e.line.lineSkip = FontLibrary::Opened().FontLineSkip(f);
        line_.assign(line);
        SDL_Surface* surface = TextWorker::Render(f, line_.c_str(), outline, e.line.pad);
        if (surface) {
            Upload(device, surface, e.line);
        } else {
            Log::Write("Text: cannot render '", line_, "': ", TTF_GetError());
        }
    }
    // A failed render is stored as well, with a null texture, so the line is not rendered and
    // logged anew on every call.
    Remember(anySize_, pixelSize, outline ? outline->pixels : 0, recent);
    return Store(key, e, it);
}

// The iterator must come from a lookup of this same anySize, with recent_ unchanged since. An
// existing record keeps its pending flag, because a worker job may still be out when Get renders
// another size at once.
void TextCache::Remember(const std::string& anySize, int pixelSize, int rimPixels,
                         RecentMap::iterator recent) {
    if (recent != recent_.end()) {
        recent->second.pixelSize = pixelSize;
        recent->second.rimPixels = rimPixels;
        return;
    }
    if (recent_.size() >= kKeepMeasures) recent_.clear();
    recent_.emplace(std::pmr::string(anySize, &pool_), Recent{pixelSize, rimPixels, false});
}

// Takes over the surface and frees it whether or not a texture came of it.
void TextCache::Upload(RenderDevice& device, SDL_Surface* surface, Line& line) {
    line.texture = device.MakeTexture(surface);
    line.width = surface->w;
    line.height = surface->h;
    SDL_FreeSurface(surface);
    if (line.texture) {
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    }
}

const TextCache::Line& TextCache::Store(std::string_view key, const Entry& e,
                                        LineMap::iterator at) {
    // Callers get here with an entry only when it is no longer valid for their device. It is
    // overwritten in place, and its old texture goes first if the device that made it still lives.
    if (at != lines_.end()) {
        if (at->second.line.texture && !at->second.life.expired())
            SDL_DestroyTexture(at->second.line.texture);
        at->second = e;
        return at->second.line;
    }
    return lines_.emplace(std::pmr::string(key, &pool_), e).first->second.line;
}

void TextCache::BeginFrame(RenderDevice& device, bool background) {
    if (background && !worker_) worker_ = std::make_unique<TextWorker>();
    if (!worker_) return;
    TextWorker::Done d;
    auto life = device.Life();
    while (worker_->TakeDone(d)) {
        WithoutSize(d.Key(), anySize_);
        auto recent = recent_.find(std::string_view(anySize_));
        // Cleared even when the render failed, or the flag would keep this line from being
        // submitted again.
        if (recent != recent_.end()) recent->second.pending = false;
        if (!d.surface) continue;
        auto it = lines_.find(d.Key());
        if (it != lines_.end() && Valid(it->second, life)) {
            SDL_FreeSurface(d.surface);  // made in a frame meanwhile
            continue;
        }
        Entry e;
        e.life = life;
        e.lastUsed = frame_;
        e.line.pixelSize = d.pixelSize;
        e.line.pad = d.pad;
        e.line.lineSkip = d.lineSkip;
        Upload(device, d.surface, e.line);
        Remember(anySize_, d.pixelSize, d.rimPixels, recent);
        Store(d.Key(), e, it);
    }
}

void TextCache::WaitForLines(RenderDevice& device) {
    if (!worker_) return;
    worker_->WaitIdle();
    BeginFrame(device, true);
}

// Up to kKeepLines entries, nothing is dropped however old. Above that, each entry idle for more
// than kUnusedFrames goes: one last used in frame 10 is erased when frame_ reaches 131.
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
