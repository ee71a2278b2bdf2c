#pragma once

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <string>

namespace engine {

// The minizip functions ZipArchive calls, found when the first archive is opened or written: a
// run from a build tree's data folders never maps minizip. It brings only zlib (libzip brought
// libcrypto and libbz2 too, whose loading was a third of an installed game's start-up).
class ZipLibrary {
  public:
    // Opened once, at the first call; null when missing (why says so).
    static const ZipLibrary* Get(std::string* why = nullptr);
    // The opened library, for code holding an archive it opened (so it is open).
    static const ZipLibrary& Opened() { return *Get(); }

    // Reading.
    decltype(&unzOpen2_64) open = nullptr;
    decltype(&unzClose) close = nullptr;
    decltype(&unzGetGlobalInfo64) global_info = nullptr;
    decltype(&unzGoToFirstFile) first_file = nullptr;
    decltype(&unzGoToNextFile) next_file = nullptr;
    decltype(&unzGetCurrentFileInfo64) file_info = nullptr;
    decltype(&unzGetFilePos64) file_pos = nullptr;
    decltype(&unzGoToFilePos64) go_to_file_pos = nullptr;
    decltype(&unzOpenCurrentFile) open_file = nullptr;
    decltype(&unzReadCurrentFile) read_file = nullptr;
    decltype(&unzCloseCurrentFile) close_file = nullptr;
    // Writing.
    decltype(&zipOpen64) create = nullptr;
    decltype(&zipOpenNewFileInZip4_64) add_file = nullptr;
    decltype(&zipWriteInFileInZip) write_file = nullptr;
    decltype(&zipCloseFileInZip) end_file = nullptr;
    decltype(&zipClose) finish = nullptr;
};

}  // namespace engine
