#include "engine/assets/ZipArchive.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/assets/ZipFileWindow.h"
#include "engine/platform/ZipLibrary.h"

namespace engine {

namespace {
unzFile Z(void* p) {
    return static_cast<unzFile>(p);
}
// Entries bigger than this are refused: no data file of ours comes near it, and a damaged or
// hostile size must not make us allocate without bound.
constexpr std::uint64_t kMaxEntryBytes = 64u << 20;
// The longest name a directory record can hold (its length is 16 bits).
constexpr std::size_t kMaxNameBytes = 0xffff;
// 1980-01-01 00:00, the earliest time a zip entry can carry: rebuilt archives are identical.
constexpr uLong kNoTime = ((1u << 5) | 1u) << 16;
// General purpose flag bit 11: the entry's name is UTF-8.
constexpr uLong kUtf8Names = 1u << 11;
}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& file, std::string* error) {
    const ZipLibrary* lib = ZipLibrary::Get(error);
    if (!lib) return nullptr;
    auto fail = [&](const std::string& why) -> std::unique_ptr<ZipArchive> {
        if (error) *error = why;
        return nullptr;
    };
    zlib_filefunc64_def functions{};
    ZipFileWindow::Fill(functions);
    unzFile z = lib->open(file.c_str(), &functions);
    if (!z) {
        if (access(file.c_str(), R_OK) != 0) return fail(std::strerror(errno));
        return fail("not a zip archive (no directory at its end)");
    }
    std::unique_ptr<ZipArchive> archive(new ZipArchive(z));
    // The whole directory is read now (about 1 ms for a thousand entries), so that a damaged
    // one refuses the archive at once rather than some entries later.
    unz_global_info64 global{};
    if (lib->global_info(z, &global) != UNZ_OK) return fail("its directory cannot be read");
    archive->index_.reserve(global.number_entry);
    archive->names_.reserve(global.number_entry);
    std::string name(kMaxNameBytes + 1, '\0');
    int at = global.number_entry == 0 ? UNZ_END_OF_LIST_OF_FILE : lib->first_file(z);
    for (; at == UNZ_OK; at = lib->next_file(z)) {
        unz_file_info64 info{};
        unz64_file_pos pos{};
        if (lib->file_info(z, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
            lib->file_pos(z, &pos) != UNZ_OK)
            break;
        const std::string entry(name.data(),
                                std::min<std::size_t>(info.size_filename, kMaxNameBytes));
        if (entry.empty() || entry.back() == '/') continue;  // a folder
        const Place place{pos.pos_in_zip_directory, pos.num_of_file, info.uncompressed_size,
                          (info.flag & 1u) != 0};
        if (archive->index_.emplace(entry, place).second) archive->names_.push_back(entry);
    }
    if (at != UNZ_END_OF_LIST_OF_FILE) return fail("its directory is damaged");
    return archive;
}

bool ZipArchive::Create(const std::string& file,
                        const std::vector<std::pair<std::string, std::string>>& entries,
                        std::string* error) {
    const ZipLibrary* lib = ZipLibrary::Get(error);
    if (!lib) return false;
    // Written beside the file and renamed over it: no reader sees a half-written archive.
    const std::string part = file + ".part";
    zipFile z = lib->create(part.c_str(), APPEND_STATUS_CREATE);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (z) lib->finish(z, nullptr);
        std::remove(part.c_str());
        return false;
    };
    auto reason = [](int code) {
        return code == ZIP_ERRNO && errno != 0 ? std::string(std::strerror(errno))
                                               : "minizip error " + std::to_string(code);
    };
    if (!z) return fail(std::strerror(errno));
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        info.dosDate = kNoTime;
        errno = 0;
        int code =
            lib->add_file(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                          nullptr, 0, 0, kUtf8Names, bytes.size() >= 0xffffffffu ? 1 : 0);
        // zipWriteInFileInZip takes an unsigned length: big entries go in pieces.
        for (std::size_t done = 0; code == ZIP_OK && done < bytes.size();) {
            const auto piece =
                static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            code = lib->write_file(z, bytes.data() + done, piece);
            done += piece;
        }
        if (code == ZIP_OK) code = lib->end_file(z);
        if (code != ZIP_OK) return fail(name + ": " + reason(code));
    }
    errno = 0;
    const int closed = lib->finish(z, nullptr);
    z = nullptr;
    if (closed != ZIP_OK) return fail(reason(closed));
    if (std::rename(part.c_str(), file.c_str()) != 0) return fail(std::strerror(errno));
    return true;
}

ZipArchive::~ZipArchive() {
    ZipLibrary::Opened().close(Z(zip_));
}

std::optional<std::string> ZipArchive::Read(const std::string& entry) const {
    auto it = index_.find(entry);
    if (it == index_.end()) return std::nullopt;
    const Place& place = it->second;
    // Encrypted entries: the game holds no password.
    if (place.encrypted || place.size > kMaxEntryBytes) return std::nullopt;
    std::lock_guard lock(mutex_);
    const ZipLibrary& lib = ZipLibrary::Opened();
    const unz64_file_pos pos{place.directoryOffset, place.number};
    // Opening checks the entry's local header against its directory record.
    if (lib.go_to_file_pos(Z(zip_), &pos) != UNZ_OK || lib.open_file(Z(zip_)) != UNZ_OK)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(place.size), '\0');
    const int got = bytes.empty()
                        ? 0
                        : lib.read_file(Z(zip_), bytes.data(), static_cast<unsigned>(bytes.size()));
    // A short read or a bad inflate stream means a damaged entry; the checksum of a whole read
    // is checked at close.
    const int closed = lib.close_file(Z(zip_));
    if (got != static_cast<int>(bytes.size()) || closed != UNZ_OK) return std::nullopt;
    return bytes;
}

}  // namespace engine
