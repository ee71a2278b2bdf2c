#include "engine/platform/ZipLibrary.h"

#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace engine {

const ZipLibrary* ZipLibrary::Get(std::string* why) {
    static ZipLibrary api;
    static const ZipLibrary* loaded = nullptr;
    static std::string fault;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = SharedLibrary::Open({"libzip.so.4", "libzip.so.5"}, fault);
        if (!library) {
            fault = "cannot load libzip: " + fault;
            return;
        }
        ZipLibrary& a = api;
        using L = SharedLibrary;
        const bool ok =
            L::Find(library, "zip_open", a.open) && L::Find(library, "zip_close", a.close) &&
            L::Find(library, "zip_discard", a.discard) &&
            L::Find(library, "zip_strerror", a.strerror) &&
            L::Find(library, "zip_error_init_with_code", a.error_init_with_code) &&
            L::Find(library, "zip_error_strerror", a.error_strerror) &&
            L::Find(library, "zip_error_fini", a.error_fini) &&
            L::Find(library, "zip_source_buffer", a.source_buffer) &&
            L::Find(library, "zip_source_free", a.source_free) &&
            L::Find(library, "zip_file_add", a.file_add) &&
            L::Find(library, "zip_set_file_compression", a.set_file_compression) &&
            L::Find(library, "zip_file_set_dostime", a.file_set_dostime) &&
            L::Find(library, "zip_name_locate", a.name_locate) &&
            L::Find(library, "zip_stat_init", a.stat_init) &&
            L::Find(library, "zip_stat", a.stat) && L::Find(library, "zip_fopen", a.fopen) &&
            L::Find(library, "zip_fread", a.fread) && L::Find(library, "zip_fclose", a.fclose) &&
            L::Find(library, "zip_get_num_entries", a.get_num_entries) &&
            L::Find(library, "zip_get_name", a.get_name);
        if (!ok) {
            fault = "libzip lacks a function the archive reader needs";
            return;
        }
        loaded = &api;
    });
    if (!loaded && why) *why = fault;
    return loaded;
}

}  // namespace engine
