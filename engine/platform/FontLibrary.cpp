/*
 * Loads SDL_ttf at run time, fills a table of its function pointers and starts the font engine,
 * giving callers the table only when each of those steps has worked.
 */
#include "engine/platform/FontLibrary.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

const FontLibrary* FontLibrary::Get() {
    static FontLibrary api;
    static const FontLibrary* loaded = nullptr;
    static std::once_flag once;
    // Runs once however many threads call; a second caller waits here until the first has
    // finished. A failure is final too: later calls get null without another try.
    std::call_once(once, [] {
        std::string why;
        void* library = SharedLibrary::Open({"libSDL2_ttf-2.0.so.0"}, why);
        FontLibrary& a = api;
        const bool ok =
            library && SharedLibrary::Find(library, "TTF_Init", a.Init) &&
            SharedLibrary::Find(library, "TTF_WasInit", a.WasInit) &&
            SharedLibrary::Find(library, "TTF_OpenFont", a.OpenFont) &&
            SharedLibrary::Find(library, "TTF_CloseFont", a.CloseFont) &&
            SharedLibrary::Find(library, "TTF_GlyphIsProvided32", a.GlyphIsProvided32) &&
            SharedLibrary::Find(library, "TTF_SetFontOutline", a.SetFontOutline) &&
            SharedLibrary::Find(library, "TTF_FontLineSkip", a.FontLineSkip) &&
            SharedLibrary::Find(library, "TTF_SizeUTF8", a.SizeUTF8) &&
            SharedLibrary::Find(library, "TTF_RenderUTF8_Blended", a.RenderUTF8_Blended);
        if (!library) {
            Log::Write("Font: cannot load SDL_ttf (", why, "); no text is drawn");
        } else if (!ok) {
            Log::Write("Font: SDL_ttf lacks a function the engine needs (2.0.18 or later)");
        } else if (a.Init() != 0) {
            Log::Write("Font: cannot start the font engine: ", SDL_GetError());
        } else {
            // Set last, so a table with some pointers still null, or one whose Init failed, is
            // never handed out.
            loaded = &api;
        }
    });
    return loaded;
}

}  // namespace engine
