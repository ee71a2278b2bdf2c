/*
 * Loads SDL_image at run time and looks up the functions the engine uses, handing out the table
 * only when all of them are found.
 */
#include "engine/platform/ImageLibrary.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get() {
    static ImageLibrary api;
    static const ImageLibrary* loaded = nullptr;
    static std::once_flag once;
    // The outcome of the first call is kept, failure included, and threads arriving meanwhile wait
    // for it.
    std::call_once(once, [] {
        std::string why;
        void* library = SharedLibrary::Open({"libSDL2_image-2.0.so.0"}, why);
        // The chain stops at the first missing name, leaving later pointers null.
        const bool ok = library && SharedLibrary::Find(library, "IMG_Load_RW", api.Load_RW) &&
                        SharedLibrary::Find(library, "IMG_LoadSizedSVG_RW", api.LoadSizedSVG_RW) &&
                        SharedLibrary::Find(library, "IMG_SavePNG", api.SavePNG);
        if (!library)
            Log::Write("Images: cannot load SDL_image (", why, "); sprites and screenshots fail");
        else if (!ok)
            Log::Write("Images: SDL_image lacks a function the engine needs (2.6 or later)");
        else
            loaded = &api;
    });
    return loaded;
}

}  // namespace engine
