#pragma once

#include <SDL_image.h>

namespace engine {

// The SDL_image functions the engine calls (sprites from SVG and PNG, screenshots as PNG),
// found when the first image is read or written: a headless run that draws nothing never maps
// SDL_image nor the TIFF, WebP and JPEG libraries it brings.
class ImageLibrary {
  public:
    // Opened once, at the first call; null when missing (logged once, with why).
    static const ImageLibrary* Get();

    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

}  // namespace engine
