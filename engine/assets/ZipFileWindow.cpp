#include "engine/assets/ZipFileWindow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
ZipFileWindow* W(voidpf stream) {
    return static_cast<ZipFileWindow*>(stream);
}

// pread until bytes are read, the file ends (a short count) or it fails (-1).
ssize_t ReadAt(int fd, char* out, std::uint64_t bytes, std::uint64_t at) {
    std::uint64_t done = 0;
    while (done < bytes) {
        const ssize_t got = pread(fd, out + done, bytes - done, static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::uint64_t>(got);
    }
    return static_cast<ssize_t>(done);
}
}  // namespace

ZipFileWindow::ZipFileWindow(int fd, std::uint64_t size)
    : fd_(fd), size_(size), window_(new char[kWindowBytes]) {}

ZipFileWindow::~ZipFileWindow() {
    close(fd_);
}

void ZipFileWindow::Fill(zlib_filefunc64_def& functions) {
    functions.zopen64_file = &OpenFile;
    functions.zread_file = &ReadFile;
    functions.zwrite_file = &WriteFile;
    functions.ztell64_file = &TellFile;
    functions.zseek64_file = &SeekFile;
    functions.zclose_file = &CloseFile;
    functions.zerror_file = &FileError;
    functions.opaque = nullptr;
}

voidpf ZCALLBACK ZipFileWindow::OpenFile(voidpf, const void* name, int mode) {
    if (!name || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    const int fd = open(static_cast<const char*>(name), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    return new ZipFileWindow(fd, static_cast<std::uint64_t>(st.st_size));
}

std::uint64_t ZipFileWindow::Read(char* out, std::uint64_t bytes) {
    std::uint64_t done = 0;
    while (done < bytes && pos_ < size_) {
        if (pos_ >= start_ && pos_ < start_ + held_) {
            const std::uint64_t n = std::min(bytes - done, start_ + held_ - pos_);
            std::memcpy(out + done, window_.get() + (pos_ - start_), n);
            pos_ += n;
            done += n;
            continue;
        }
        if (bytes - done >= kWindowBytes) {
            // An entry's big read goes straight to its buffer.
            const ssize_t got = ReadAt(fd_, out + done, bytes - done, pos_);
            if (got <= 0) {
                failed_ = got < 0;
                break;
            }
            pos_ += static_cast<std::uint64_t>(got);
            done += static_cast<std::uint64_t>(got);
            continue;
        }
        // Windows start at multiples of their size, unless the read would run over the end of
        // one: then the window ends with the read, so that the reads before it, which the
        // directory search makes walking backwards from the file's end, find it held too.
        start_ = pos_ - pos_ % kWindowBytes;
        const std::uint64_t want = std::min(bytes - done, size_ - pos_);
        if (pos_ + want > start_ + kWindowBytes) start_ = pos_ + want - kWindowBytes;
        const ssize_t got = ReadAt(fd_, window_.get(),
                                   std::min<std::uint64_t>(kWindowBytes, size_ - start_), start_);
        held_ = got > 0 ? static_cast<std::uint64_t>(got) : 0;
        if (pos_ >= start_ + held_) {
            failed_ = got < 0;
            break;
        }
    }
    return done;
}

uLong ZCALLBACK ZipFileWindow::ReadFile(voidpf, voidpf stream, void* out, uLong bytes) {
    ZipFileWindow& w = *W(stream);
    // minizip reads its records a byte at a time: a quarter of a million calls for our
    // directory, nearly all inside the window.
    if (bytes == 1 && w.pos_ >= w.start_ && w.pos_ < w.start_ + w.held_) {
        *static_cast<char*>(out) = w.window_[w.pos_++ - w.start_];
        return 1;
    }
    return static_cast<uLong>(w.Read(static_cast<char*>(out), bytes));
}

uLong ZCALLBACK ZipFileWindow::WriteFile(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK ZipFileWindow::TellFile(voidpf, voidpf stream) {
    return W(stream)->pos_;
}

long ZCALLBACK ZipFileWindow::SeekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipFileWindow& w = *W(stream);
    std::uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = w.pos_;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = w.size_;
            break;
        default:
            return -1;
    }
    // Past the end is allowed, as with a file: reads there return nothing.
    w.pos_ = base + offset;
    return 0;
}

int ZCALLBACK ZipFileWindow::CloseFile(voidpf, voidpf stream) {
    delete W(stream);
    return 0;
}

int ZCALLBACK ZipFileWindow::FileError(voidpf, voidpf stream) {
    return W(stream)->failed_ ? 1 : 0;
}

}  // namespace engine
