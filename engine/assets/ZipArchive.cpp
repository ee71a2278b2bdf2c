#include "engine/assets/ZipArchive.h"

#include <cstdio>

#include "engine/platform/ZipLibrary.h"

namespace engine {

namespace {
zip_t* Z(void* p) {
    return static_cast<zip_t*>(p);
}
// Entries bigger than this are refused: no data file of ours comes near it, and a damaged or
// hostile size must not make us allocate without bound.
constexpr zip_uint64_t kMaxEntryBytes = 64u << 20;
}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& file, std::string* error) {
    const ZipLibrary* lib = ZipLibrary::Get(error);
    if (!lib) return nullptr;
    int code = 0;
    // No ZIP_CHECKCONS: it reads every entry's local header at open (a thousand seeks, 4-5 ms
    // of the installed game's start); a damaged entry is still refused when it is read, by
    // its size and checksum.
    zip_t* z = lib->open(file.c_str(), ZIP_RDONLY, &code);
    if (!z) {
        if (error) {
            zip_error_t e;
            lib->error_init_with_code(&e, code);
            *error = lib->error_strerror(&e);
            lib->error_fini(&e);
        }
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(z));
}

bool ZipArchive::Create(const std::string& file,
                        const std::vector<std::pair<std::string, std::string>>& entries,
                        std::string* error) {
    const ZipLibrary* lib = ZipLibrary::Get(error);
    if (!lib) return false;
    int code = 0;
    zip_t* z = lib->open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (z) lib->discard(z);
        std::remove(file.c_str());
        return false;
    };
    if (!z) {
        zip_error_t e;
        lib->error_init_with_code(&e, code);
        std::string why = lib->error_strerror(&e);
        lib->error_fini(&e);
        return fail(why);
    }
    for (const auto& [name, bytes] : entries) {
        // The archive reads the buffers at close, and the entries outlive that.
        zip_source_t* src = lib->source_buffer(z, bytes.data(), bytes.size(), 0);
        zip_int64_t at = src ? lib->file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0) {
            if (src) lib->source_free(src);
            return fail(name + ": " + lib->strerror(z));
        }
        auto index = static_cast<zip_uint64_t>(at);
        if (lib->set_file_compression(z, index, ZIP_CM_DEFLATE, 9) != 0 ||
            lib->file_set_dostime(z, index, 0, (1 << 5) | 1, 0) != 0)
            return fail(name + ": " + lib->strerror(z));
    }
    if (lib->close(z) != 0) return fail(lib->strerror(z));
    return true;
}

ZipArchive::~ZipArchive() {
    ZipLibrary::Opened().discard(Z(zip_));
}

bool ZipArchive::Contains(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    return ZipLibrary::Opened().name_locate(Z(zip_), entry.c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::Read(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    const ZipLibrary& lib = ZipLibrary::Opened();
    zip_stat_t st;
    lib.stat_init(&st);
    if (lib.stat(Z(zip_), entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > kMaxEntryBytes)
        return std::nullopt;
    zip_file_t* f = lib.fopen(Z(zip_), entry.c_str(), 0);
    if (!f) return std::nullopt;
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_int64_t got = bytes.empty() ? 0 : lib.fread(f, bytes.data(), st.size);
    // A short read or a failed checksum (reported at close) means a damaged archive.
    int closed = lib.fclose(f);
    if (got != static_cast<zip_int64_t>(st.size) || closed != 0) return std::nullopt;
    return bytes;
}

std::vector<std::string> ZipArchive::Entries() const {
    std::lock_guard lock(mutex_);
    const ZipLibrary& lib = ZipLibrary::Opened();
    std::vector<std::string> names;
    zip_int64_t n = lib.get_num_entries(Z(zip_), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = lib.get_name(Z(zip_), static_cast<zip_uint64_t>(i), 0);
        if (name && *name && name[std::char_traits<char>::length(name) - 1] != '/')
            names.push_back(name);
    }
    return names;
}

}  // namespace engine
