/*
 * Loads minizip once per process and fills one shared table with its functions for reading and
 * writing archives. The table is handed out only if every function was found; otherwise each call
 * returns null with the stored reason, without a new attempt.
 */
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
        void* library = SharedLibrary::Open({"libminizip.so.1"}, fault);
        if (!library) {
            // Open has already put its reason in fault, so the result can read "cannot load
            // minizip: libminizip.so.1: not found".
            fault = "cannot load minizip: " + fault;
            return;
        }
        ZipLibrary& a = api;
        using L = SharedLibrary;
        // Find casts to the type of the field it is given, so nothing checks that a name belongs
        // to its field; keep each pair matched when adding one.
        const bool ok = L::Find(library, "unzOpen2_64", a.open) &&
                        L::Find(library, "unzClose", a.close) &&
                        L::Find(library, "unzGetGlobalInfo64", a.global_info) &&
                        L::Find(library, "unzGoToFirstFile", a.first_file) &&
                        L::Find(library, "unzGoToNextFile", a.next_file) &&
                        L::Find(library, "unzGetCurrentFileInfo64", a.file_info) &&
                        L::Find(library, "unzGetFilePos64", a.file_pos) &&
                        L::Find(library, "unzGoToFilePos64", a.go_to_file_pos) &&
                        L::Find(library, "unzOpenCurrentFile", a.open_file) &&
                        L::Find(library, "unzReadCurrentFile", a.read_file) &&
                        L::Find(library, "unzCloseCurrentFile", a.close_file) &&
                        L::Find(library, "zipOpen64", a.create) &&
                        L::Find(library, "zipOpenNewFileInZip4_64", a.add_file) &&
                        L::Find(library, "zipWriteInFileInZip", a.write_file) &&
                        L::Find(library, "zipCloseFileInZip", a.end_file) &&
                        L::Find(library, "zipClose", a.finish);
        if (!ok) {
            fault = "minizip lacks a function the archive reader needs";
            return;
        }
        loaded = &api;
    });
    // On success why is left as the caller had it.
    if (!loaded && why) *why = fault;
    return loaded;
}

}  // namespace engine
