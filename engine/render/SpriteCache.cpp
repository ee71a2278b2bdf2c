#include "engine/render/SpriteCache.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageLibrary.h"
#include "engine/render/SvgCheck.h"

namespace engine {

namespace {

std::string_view StripFolder(std::string_view name) {
    constexpr std::string_view kFolder = "Sprite/";
    if (name.substr(0, kFolder.size()) == kFolder) name.remove_prefix(kFolder.size());
    return name;
}

bool EndsWith(const std::string& s, const char* ext) {
    size_t n = std::char_traits<char>::length(ext);
    return s.size() >= n && s.compare(s.size() - n, n, ext) == 0;
}

std::string ReadAll(const std::string& file) {
    return Resources::ReadFile(file).value_or("");
}

// An image file (PNG) decoded from its bytes; null when unreadable.
SDL_Surface* LoadImage(const std::string& file) {
    auto bytes = Resources::ReadFile(file);
    const ImageLibrary* img = ImageLibrary::Get();
    if (!bytes || !img) return nullptr;
    return img->Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
}

}  // namespace

namespace {

// The root's data-slice="l b r t" borders; zeros when absent.
void ReadSlice(const std::string& text, float border[4]) {
    const size_t start = text.find("<svg");
    const size_t end = text.find('>', start);
    if (start == std::string::npos || end == std::string::npos) return;
    const std::string root = text.substr(start, end - start);
    // Compiled once: building a regex costs thousands of allocations.
    static const std::regex slice(
        "data-slice\\s*=\\s*\"\\s*([0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
    std::smatch m;
    if (std::regex_search(root, m, slice))
        for (int i = 0; i < 4; ++i) border[i] = std::strtof(m[i + 1].str().c_str(), nullptr);
}

// The native size of checked SVG text; false (with the reason) when it is refused.
bool CheckedSize(const std::string& text, int& width, int& height, std::string* why) {
    const auto checked = SvgCheck::Check(text);
    if (!checked.Ok()) {
        if (why) *why = "it " + checked.fault;
        return false;
    }
    width = std::max(1, static_cast<int>(std::lround(checked.width)));
    height = std::max(1, static_cast<int>(std::lround(checked.height)));
    return true;
}

// Sizes past this are refused before the rasteriser allocates them.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= SvgCheck::kMaxSide * 4 &&
           height <= SvgCheck::kMaxSide * 4;
}

SDL_Surface* ToRgba(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

bool SpriteCache::ReadInfo(const std::string& file, int& width, int& height, float border[4],
                           std::string* why) {
    border[0] = border[1] = border[2] = border[3] = 0;
    if (EndsWith(file, ".svg")) {
        const std::string text = ReadAll(file);
        if (!CheckedSize(text, width, height, why)) return false;
        ReadSlice(text, border);
        return true;
    }
    SDL_Surface* s = LoadImage(file);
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
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = img->LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return ToRgba(loaded);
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
    if (file && ReadInfo(*file, w, h, border, &why)) {
        sprite = std::make_shared<Sprite>(name, *file, w, h);
        sprite->borderLeft = border[0];
        sprite->borderBottom = border[1];
        sprite->borderRight = border[2];
        sprite->borderTop = border[3];
    } else {
        if (!name.empty() && !why.empty())
            Log::Write("Sprite: ", *file, " is refused: ", why);
        else if (!name.empty())
            Log::Write("Sprite: ", file ? "cannot read Sprite/" : "no sprite Sprite/", name);
        sprite = Sprite::Missing(name);
    }
    sprites_.emplace(name, sprite);
    return sprite;
}

bool SpriteCache::Exists(std::string_view name) {
    return !Get(name)->IsMissing();
}

std::shared_ptr<Sprite> SpriteCache::Load(std::string_view name) {
    return Runtime::Current().Module<SpriteCache>().Get(name);
}

}  // namespace engine
