#pragma once

#include <SDL_ttf.h>

namespace engine {

// The SDL_ttf functions the engine calls, found (and the font engine started) when the first
// font is opened: a headless run that measures and draws no text never maps SDL_ttf nor
// FreeType and HarfBuzz.
class FontLibrary {
  public:
    // Opened and started once, at the first call; null when missing or not starting (logged
    // once, with why).
    static const FontLibrary* Get();
    // The opened library, for code holding a font it opened (so it is open).
    static const FontLibrary& Opened() { return *Get(); }

    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

}  // namespace engine
