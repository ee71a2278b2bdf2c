/*
 * Writes a frame's RGB bytes to disk as PNG through SDL_image, logging the cause and returning
 * false on failure.
 */
#include "engine/render/Image.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/ImageLibrary.h"

namespace engine {

bool Image::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0) {
        Log::Write("Screenshot: nothing to write to ", path);
        return false;
    }
    // The surface borrows the rgb buffer instead of copying it, so the buffer must stay alive and
    // unresized until the surface is freed below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgb.data()), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        Log::Write("Screenshot: ", SDL_GetError());
        return false;
    }
    const ImageLibrary* img = ImageLibrary::Get();
    bool ok = img && img->SavePNG(s, path.c_str()) == 0;
    if (!ok)
        Log::Write("Screenshot: cannot write ", path, ": ", img ? SDL_GetError() : "no SDL_image");
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
