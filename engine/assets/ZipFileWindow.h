#pragma once

#include <minizip/ioapi.h>

#include <cstdint>
#include <memory>

namespace engine {

// The file functions minizip reads an archive through: a read-only file whose bytes come from a
// kept window of 64 KB. minizip finds an archive's directory by reading it backwards a
// kilobyte at a time and then walks it a field at a time, with a seek before each step; through
// stdio that was two thousand system calls and 3-5 ms for our thousand entries.
class ZipFileWindow {
  public:
    static constexpr std::size_t kWindowBytes = 64 * 1024;

    // Sets every function of functions (opening for reading only).
    static void Fill(zlib_filefunc64_def& functions);

    ~ZipFileWindow();
    ZipFileWindow(const ZipFileWindow&) = delete;
    ZipFileWindow& operator=(const ZipFileWindow&) = delete;

  private:
    ZipFileWindow(int fd, std::uint64_t size);
    static voidpf ZCALLBACK OpenFile(voidpf opaque, const void* name, int mode);
    static uLong ZCALLBACK ReadFile(voidpf opaque, voidpf stream, void* out, uLong bytes);
    static uLong ZCALLBACK WriteFile(voidpf opaque, voidpf stream, const void* in, uLong bytes);
    static ZPOS64_T ZCALLBACK TellFile(voidpf opaque, voidpf stream);
    static long ZCALLBACK SeekFile(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin);
    static int ZCALLBACK CloseFile(voidpf opaque, voidpf stream);
    static int ZCALLBACK FileError(voidpf opaque, voidpf stream);

    std::uint64_t Read(char* out, std::uint64_t bytes);

    int fd_;
    std::uint64_t size_;
    std::uint64_t pos_ = 0;
    // The window holds the file's bytes [start_, start_ + held_).
    std::uint64_t start_ = 0;
    std::uint64_t held_ = 0;
    bool failed_ = false;
    std::unique_ptr<char[]> window_;
};

}  // namespace engine
