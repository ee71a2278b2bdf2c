/*
 * Finds a sprite by name, reads and checks its file once and keeps the result, a missing sprite
 * included, for later lookups. It also turns SVG text into surfaces: the text's root is rewritten
 * to the wanted size, the rasteriser runs, and the pixels are converted for the caller. The cache
 * owns the worker and hands it to the sprites through SetSource, so that call is repeated when the
 * worker changes. BeginFrame advances the frame counter shared by all sprites, then delivers
 * finished rasters and at intervals trims old ones.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageLibrary.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/Screen.h"
#include "engine/render/SvgCheck.h"
#include "engine/render/SvgSlice.h"

namespace engine {

namespace {

// The result is a view into the caller's characters. Taking the folder off lets
// "Sprite/game/bottom" and "game/bottom" share one cache entry.
std::string_view StripFolder(std::string_view name) {
    constexpr std::string_view kFolder = "Sprite/";
    if (name.substr(0, kFolder.size()) == kFolder) name.remove_prefix(kFolder.size());
    return name;
}

bool EndsWith(const std::string& s, const char* ext) {
    size_t n = std::char_traits<char>::length(ext);
    return s.size() >= n && s.compare(s.size() - n, n, ext) == 0;
}

// An unreadable file comes back as empty text, which the check then refuses because it has no svg
// element.
std::string ReadAll(const std::string& file) {
    return Resources::ReadFile(file).value_or("");
}

// An image file (PNG) decoded from its bytes; null when unreadable.
SDL_Surface* LoadImage(const std::string& file) {
    auto bytes = Resources::ReadFile(file);
    const ImageLibrary* img = ImageLibrary::Get();
    if (!bytes || !img) return nullptr;
    // SDL reads straight from this memory without copying it, so bytes has to live until the load
    // returns. The final 1 makes the loader close the stream.
    return img->Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
}

}  // namespace

namespace {

// The root's data-slice="l b r t" borders; zeros when absent.
void ReadSlice(const std::string& text, float border[4]) {
    const size_t start = text.find("<svg");
    const size_t end = text.find('>', start);
    if (start == std::string::npos || end == std::string::npos) return;
    SvgSlice::Find(std::string_view(text).substr(start, end - start), border);
}

// The native size of checked SVG text; false (with the reason) when it is refused.
bool CheckedSize(const std::string& text, int& width, int& height, std::string* why) {
    const auto checked = SvgCheck::Check(text);
    if (!checked.Ok()) {
        if (why) *why = "it " + checked.fault;
        return false;
    }
    // Rounding can give 0 for a tiny picture, so a side is held at 1 or more: 0.3 becomes 1, and
    // 99.5 becomes 100.
    width = std::max(1, static_cast<int>(std::lround(checked.width)));
    height = std::max(1, static_cast<int>(std::lround(checked.height)));
    return true;
}

// Sizes past this are refused before the rasteriser allocates them.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= SvgCheck::kMaxSide * 4 &&
           height <= SvgCheck::kMaxSide * 4;
}

// Takes ownership: the loaded surface is freed even when the conversion fails, and the caller owns
// what comes back.
SDL_Surface* ToRgba(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

bool SpriteCache::ReadInfo(const std::string& file, int& width, int& height, float border[4],
                           std::string* why) {
    // Cleared first, so that bitmaps and SVGs without slice data report no borders.
    border[0] = border[1] = border[2] = border[3] = 0;
    if (EndsWith(file, ".svg")) {
        const std::string text = ReadAll(file);
        if (!CheckedSize(text, width, height, why)) return false;
        ReadSlice(text, border);
        return true;
    }
    SDL_Surface* s = LoadImage(file);
    // why stays empty here, which makes Get log "cannot read" instead of a refusal.
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

SDL_Surface* SpriteCache::RasterizeFile(const std::string& file, float scale) {
    if (!EndsWith(file, ".svg")) return ToRgba(LoadImage(file));
    auto bytes = Resources::ReadFile(file);
    int w = 0, h = 0;
    if (!bytes || !CheckedSize(*bytes, w, h, nullptr)) return nullptr;
    // Each side is rounded by itself and kept at 1 or more: a native width of 50 at scale 0.25
    // gives 12.5, so 13 pixels.
    return RasterizeSvg(*bytes, std::max(1, static_cast<int>(std::lround(w * scale))),
                        std::max(1, static_cast<int>(std::lround(h * scale))));
}

SDL_Surface* SpriteCache::RasterizeFile(const std::string& file, int width, int height) {
    if (!EndsWith(file, ".svg")) return ToRgba(LoadImage(file));
    auto bytes = Resources::ReadFile(file);
    // The text is checked again: the file may have changed since its size was read.
    int w = 0, h = 0;
    if (!bytes || !CheckedSize(*bytes, w, h, nullptr)) return nullptr;
    return RasterizeSvg(*bytes, width, height);
}

SDL_Surface* SpriteCache::RasterizeSvg(const std::string& text, int width, int height) {
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img || !SizeAllowed(width, height)) return nullptr;
    std::string& sized = SizedRoom();
    if (!SizedSvg(text, width, height, sized)) return nullptr;
    // The stream reads from this thread's shared room, so nothing may write to sized until the
    // rasteriser is done. The sized loader does not close its source, hence the explicit close
    // after it.
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = img->LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    // The rasteriser rounds up; anything but the size asked for would be scaled when drawn.
    if (loaded && (loaded->w != width || loaded->h != height)) {
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return ToRgba(loaded);
}

SDL_Surface* SpriteCache::ForDrawing(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* s = surface;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The original is freed whether or not the conversion worked, because the caller has
        // already given it up.
        SDL_FreeSurface(surface);
        if (!s) return nullptr;
    }
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<long>(y) * s->pitch);
        // ANDing a row keeps the top byte at ff only if every pixel has full alpha: ff with 80
        // leaves 80. The outer loop stops after the first row that has a see-through pixel.
        Uint32 all = 0xff000000u;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        opaque = all == 0xff000000u;
    }
    SDL_SetSurfaceBlendMode(s, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return s;
}

// The reference is to one string per thread, so a later rasterisation on the same thread
// overwrites what an earlier caller left in it.
std::string& SpriteCache::SizedRoom() {
    // Kept per thread and made large up front, so that rasterising in play allocates nothing.
    thread_local std::string room;
    if (room.capacity() < kSizedRoom) room.reserve(kSizedRoom);
    return room;
}

// Works on a copy of the text in out. At 300 x 150, a root with width="200" height="100" and no
// view box loses both attributes and gains the new size plus viewBox="0 0 200 100".
bool SpriteCache::SizedSvg(std::string_view text, int width, int height, std::string& out) {
    const size_t start = text.find("<svg");
    const size_t end = start == std::string_view::npos ? start : text.find('>', start);
    if (end == std::string_view::npos) return false;
    // The spare 256 bytes cover the attributes inserted below, which are shorter than 160, so that
    // the insert does not have to grow the string again.
    if (out.capacity() < text.size() + 256) out.reserve(text.size() + 4096);
    out.assign(text);
    // The root's own size and aspect rule are blanked out; the view box stays (or is made
    // from the old size) and is stretched over exactly width x height pixels.
    double oldWidth = 0, oldHeight = 0;
    bool viewBox = false;
    for (size_t i = start + 4; i < end; ++i) {
        // A name may start only after white space and is then read whole, so "stroke-width" is not
        // taken for "width".
        if (!std::isspace(static_cast<unsigned char>(out[i - 1]))) continue;
        size_t nameEnd = i;
        while (nameEnd < end && (std::isalnum(static_cast<unsigned char>(out[nameEnd])) ||
                                 out[nameEnd] == '-' || out[nameEnd] == ':'))
            ++nameEnd;
        if (nameEnd == i) continue;
        const std::string_view name(out.data() + i, nameEnd - i);
        size_t eq = nameEnd;
        while (eq < end && std::isspace(static_cast<unsigned char>(out[eq]))) ++eq;
        if (eq >= end || out[eq] != '=') continue;
        size_t open = eq + 1;
        while (open < end && std::isspace(static_cast<unsigned char>(out[open]))) ++open;
        if (open >= end || (out[open] != '"' && out[open] != '\'')) continue;
        const size_t close = out.find(out[open], open + 1);
        // A value that closes beyond end means the first '>' was inside quotes, so the root's real
        // end is unknown and the text is refused.
        if (close == std::string::npos || close >= end) return false;
        if (name == "viewBox") viewBox = true;
        const bool w = name == "width", h = name == "height";
        // strtod stops at the first character that is no part of the number, so "200px" gives 200.
        if (w) oldWidth = std::strtod(out.c_str() + open + 1, nullptr);
        if (h) oldHeight = std::strtod(out.c_str() + open + 1, nullptr);
        // Overwriting with spaces instead of erasing keeps the text's length, so i, close and end
        // still point at the right places.
        if (w || h || name == "preserveAspectRatio")
            std::fill(out.begin() + static_cast<long>(i),
                      out.begin() + static_cast<long>(close) + 1, ' ');
        i = close;
    }
    // With no view box, the old size is the only record of the drawing's coordinate range; without
    // it there is nothing to stretch.
    if (!viewBox && (oldWidth <= 0 || oldHeight <= 0)) return false;
    char size[160];
    const int n = viewBox
                      ? std::snprintf(size, sizeof size,
                                      " width=\"%d\" height=\"%d\" preserveAspectRatio=\"none\"",
                                      width, height)
                      : std::snprintf(size, sizeof size,
                                      " width=\"%d\" height=\"%d\" preserveAspectRatio=\"none\" "
                                      "viewBox=\"0 0 %.9g %.9g\"",
                                      width, height, oldWidth, oldHeight);
    // snprintf returns the length it needed, so a value of sizeof size or more means the
    // attributes were cut off.
    if (n <= 0 || n >= static_cast<int>(sizeof size)) return false;
    out.insert(start + 4, size, static_cast<size_t>(n));
    return true;
}

SpriteCache::SpriteCache(Runtime&) {
    SizedRoom();  // the render thread's, made before play
}

SpriteCache::~SpriteCache() {
    // The thread stops before the sprites go: nothing it made is left to a dead sprite.
    for (auto& [name, sprite] : sprites_) sprite->SetSource(sprite->Svg(), {});
    worker_.reset();
}

float SpriteCache::density_ = 0;

// The value is static, so it is shared by every cache, and it affects only sprites read after the
// call.
void SpriteCache::SetDensity(float density) {
    density_ = density;
}

std::shared_ptr<Sprite> SpriteCache::Get(std::string_view rawName) {
    const std::string_view shortName = StripFolder(rawName);
    auto it = sprites_.find(shortName);
    if (it != sprites_.end()) return it->second;
    const std::string name(shortName);
    std::shared_ptr<Sprite> sprite;
    auto file =
        name.empty() ? std::nullopt : Resources::ResolveFile("Sprite/" + name, {".svg", ".png"});
    int w = 0, h = 0;
    float border[4] = {0, 0, 0, 0};
    std::string why;
    std::shared_ptr<std::string> svg;
    bool ok = false;
    if (file && EndsWith(*file, ".svg")) {
        // Read and checked once: every raster is made from this text.
        svg = std::make_shared<std::string>(ReadAll(*file));
        ok = CheckedSize(*svg, w, h, &why);
        if (ok) ReadSlice(*svg, border);
    } else if (file) {
        ok = ReadInfo(*file, w, h, border, &why);
    }
    if (ok) {
        sprite = std::make_shared<Sprite>(name, *file, w, h);
        sprite->borderLeft = border[0];
        sprite->borderBottom = border[1];
        sprite->borderRight = border[2];
        sprite->borderTop = border[3];
        // Must come before Prepare, which relies on the text and worker set here.
        if (svg) sprite->SetSource(std::move(svg), worker_);
        if (worker_) {
            // Made while loading goes on, at the size the screen shows it unscaled.
            const float density =
                density_ > 0 ? density_ : static_cast<float>(Screen::height()) / 1920.f;
            int pw = 0, ph = 0;
            // On a screen 960 pixels high with no density set, the factor is 0.5, so a 200 x 100
            // sprite is prepared at 100 x 50.
            sprite->WantedSize(density, density, pw, ph);
            sprite->Prepare(pw, ph);
        }
    } else {
        if (!name.empty() && !why.empty())
            Log::Write("Sprite: ", *file, " is refused: ", why);
        else if (!name.empty())
            Log::Write("Sprite: ", file ? "cannot read Sprite/" : "no sprite Sprite/", name);
        sprite = Sprite::Missing(name);
    }
    // Missing sprites are stored too, so asking again neither searches for the file nor logs a
    // second time.
    sprites_.emplace(name, sprite);
    return sprite;
}

long SpriteCache::HeldPixels() const {
    long pixels = 0;
    for (const auto& [name, sprite] : sprites_) pixels += sprite->HeldPixels();
    return pixels;
}

void SpriteCache::SetBackground(bool background) {
    // Asking for the state already in force must not replace a running worker.
    if (background == (worker_ != nullptr)) return;
    // Turned off, the thread stops; what it made and nobody took back is freed with it.
    worker_ = background ? std::make_shared<RasterWorker>() : nullptr;
    // Sprites hold the worker only weakly, so those already loaded have to be given the new one,
    // or none.
    for (auto& [name, sprite] : sprites_) sprite->SetSource(sprite->Svg(), worker_);
}

void SpriteCache::BeginFrame(RenderDevice& device) {
    Sprite::NextFrame();
    if (worker_) worker_->Deliver(device, kUploadPixels);
    const std::uint64_t now = Sprite::Frame();
    // Idle sizes are looked at only every 60 frames, so one last drawn at frame 100 passes 180
    // idle frames at 280 but is first considered for that at 300.
    if (now % kTrimEvery == 0)
        for (auto& [name, sprite] : sprites_) sprite->Trim(now, kKeepFrames, kKeepLastFrames);
}

void SpriteCache::WaitForRasters(RenderDevice& device) {
    if (!worker_) return;
    // The wait has to come first: a delivery made earlier would miss rasters still being worked
    // on.
    worker_->WaitIdle();
    worker_->Deliver(device, 0);
}

bool SpriteCache::Exists(std::string_view name) {
    // This loads the sprite on first ask, so it can read a file, log a missing one and start a
    // raster.
    return !Get(name)->IsMissing();
}

std::shared_ptr<Sprite> SpriteCache::Load(std::string_view name) {
    return Runtime::Current().Module<SpriteCache>().Get(name);
}

}  // namespace engine
