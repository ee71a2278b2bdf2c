#pragma once

#include <zip.h>

#include <string>

namespace engine {

// The libzip functions ZipArchive calls, found when the first archive is opened or written: a
// run from a build tree's data folders never maps libzip nor the compression and crypto
// libraries it brings.
class ZipLibrary {
  public:
    // Opened once, at the first call; null when missing (why says so).
    static const ZipLibrary* Get(std::string* why = nullptr);
    // The opened library, for code holding an archive it opened (so it is open).
    static const ZipLibrary& Opened() { return *Get(); }

    decltype(&zip_open) open = nullptr;
    decltype(&zip_close) close = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_strerror) strerror = nullptr;
    decltype(&zip_error_init_with_code) error_init_with_code = nullptr;
    decltype(&zip_error_strerror) error_strerror = nullptr;
    decltype(&zip_error_fini) error_fini = nullptr;
    decltype(&zip_source_buffer) source_buffer = nullptr;
    decltype(&zip_source_free) source_free = nullptr;
    decltype(&zip_file_add) file_add = nullptr;
    decltype(&zip_set_file_compression) set_file_compression = nullptr;
    decltype(&zip_file_set_dostime) file_set_dostime = nullptr;
    decltype(&zip_name_locate) name_locate = nullptr;
    decltype(&zip_stat_init) stat_init = nullptr;
    decltype(&zip_stat) stat = nullptr;
    decltype(&zip_fopen) fopen = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
    decltype(&zip_get_num_entries) get_num_entries = nullptr;
    decltype(&zip_get_name) get_name = nullptr;
};

}  // namespace engine
