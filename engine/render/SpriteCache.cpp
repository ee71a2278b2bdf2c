#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/SvgCheck.h"

namespace engine {

namespace {

std::string StripFolder(std::string_view name) {
    constexpr std::string_view kFolder = "Sprite/";
    if (name.substr(0, kFolder.size()) == kFolder) name.remove_prefix(kFolder.size());
    return std::string(name);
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
    if (!bytes) return nullptr;
    return IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
}

}  // namespace

bool SpriteCache::ReadInfo(const std::string& file, int& width, int& height, float border[4],
                           std::string* why) {
    border[0] = border[1] = border[2] = border[3] = 0;
    if (EndsWith(file, ".svg")) {
        const std::string text = ReadAll(file);
        const auto checked = SvgCheck::Check(text);
        if (!checked.Ok()) {
            if (why) *why = "it " + checked.fault;
            return false;
        }
        const size_t start = text.find("<svg");
        const size_t end = text.find('>', start);
        const std::string root = text.substr(start, end - start);
        std::smatch m;
        std::regex slice(
            "data-slice\\s*=\\s*\"\\s*([0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
        if (std::regex_search(root, m, slice))
            for (int i = 0; i < 4; ++i) border[i] = std::strtof(m[i + 1].str().c_str(), nullptr);
        width = std::max(1, static_cast<int>(std::lround(checked.width)));
        height = std::max(1, static_cast<int>(std::lround(checked.height)));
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
    SDL_Surface* loaded = nullptr;
    if (EndsWith(file, ".svg")) {
        auto bytes = Resources::ReadFile(file);
        if (!bytes) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (!rw) return nullptr;
        // Always at the checked size: the rasteriser's own reading of units (mm, in) could ask
        // for far more pixels than the file was allowed.
        int w = 0, h = 0;
        float border[4];
        if (ReadInfo(file, w, h, border)) {
            int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
            int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
            loaded = IMG_LoadSizedSVG_RW(rw, sw, sh);
        }
        SDL_RWclose(rw);
    } else {
        loaded = LoadImage(file);
    }
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

std::shared_ptr<Sprite> SpriteCache::Get(std::string_view rawName) {
    std::string name = StripFolder(rawName);
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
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
