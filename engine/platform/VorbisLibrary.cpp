/*
 * Loads libvorbisfile once per process and fills one shared table of its functions. Concurrent
 * first callers wait for the single attempt, and its outcome is kept, so a failed load is not
 * tried again. The library stays open because the table points into it.
 */
#include "engine/platform/VorbisLibrary.h"

#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace engine {

const VorbisLibrary* VorbisLibrary::Get(std::string* why) {
    static VorbisLibrary api;
    static const VorbisLibrary* loaded = nullptr;
    static std::string fault;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = SharedLibrary::Open({"libvorbisfile.so.3"}, fault);
        if (!library) {
            fault = "cannot load libvorbisfile: " + fault;
            return;
        }
        VorbisLibrary& a = api;
        const bool ok = SharedLibrary::Find(library, "ov_open_callbacks", a.open_callbacks) &&
                        SharedLibrary::Find(library, "ov_info", a.info) &&
                        SharedLibrary::Find(library, "ov_pcm_total", a.pcm_total) &&
                        SharedLibrary::Find(library, "ov_read", a.read) &&
                        SharedLibrary::Find(library, "ov_clear", a.clear);
        if (!ok) {
            fault = "libvorbisfile lacks a function the decoder needs";
            return;
        }
        // Set last, so callers get a complete table or null.
        loaded = &api;
    });
    if (!loaded && why) *why = fault;
    return loaded;
}

}  // namespace engine
