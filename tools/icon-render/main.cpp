// icon-render: draws the game's icon sprite as square PNGs for the desktop's icon theme, with
// the same SVG reader the game uses, so the installed icons are the window's icon.
//
// Usage: icon-render SVG OUT_DIR NAME SIZE...
// Writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each size; exits non-zero on any fault or
// when an icon comes out fully transparent.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/SpriteCache.h"

namespace {

// True when some pixel of the ABGR8888 surface is not fully transparent.
bool DrawsSomething(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool any = false;
    for (int y = 0; y < s->h && !any; ++y) {
        auto* row = static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4);
        for (int x = 0; x < s->w && !any; ++x) any = (row[x] >> 24) != 0;
    }
    SDL_UnlockSurface(s);
    return any;
}

bool RenderOne(const std::string& svg, const std::filesystem::path& outDir, const std::string& name,
               int size) {
    int w = 0, h = 0;
    float border[4];
    if (!engine::SpriteCache::ReadInfo(svg, w, h, border) || w <= 0 || h <= 0) {
        std::fprintf(stderr, "icon-render: cannot size %s\n", svg.c_str());
        return false;
    }
    SDL_Surface* drawn =
        engine::SpriteCache::RasterizeFile(svg, static_cast<float>(size) / std::max(w, h));
    if (!drawn) {
        std::fprintf(stderr, "icon-render: cannot draw %s: %s\n", svg.c_str(), IMG_GetError());
        return false;
    }
    // A sprite that is not square sits centred on a transparent square.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(icon, nullptr, 0);
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_Rect at{(size - drawn->w) / 2, (size - drawn->h) / 2, drawn->w, drawn->h};
    SDL_BlitSurface(drawn, nullptr, icon, &at);
    SDL_FreeSurface(drawn);
    bool ok = DrawsSomething(icon);
    if (!ok) std::fprintf(stderr, "icon-render: %s draws nothing at %d px\n", svg.c_str(), size);
    std::filesystem::path dir =
        outDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string file = (dir / (name + ".png")).string();
    if (ok && IMG_SavePNG(icon, file.c_str()) != 0) {
        std::fprintf(stderr, "icon-render: cannot write %s: %s\n", file.c_str(), IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(icon);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: icon-render SVG OUT_DIR NAME SIZE...\n");
        return 2;
    }
    bool ok = true;
    for (int i = 4; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "icon-render: bad size '%s'\n", argv[i]);
            return 2;
        }
        ok = RenderOne(argv[1], argv[2], argv[3], size) && ok;
    }
    return ok ? 0 : 1;
}
