#include "engine/assets/ZipArchive.h"

#include <zip.h>

#include <cstdio>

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
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        if (error) {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            *error = zip_error_strerror(&e);
            zip_error_fini(&e);
        }
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(z));
}

bool ZipArchive::Create(const std::string& file,
                        const std::vector<std::pair<std::string, std::string>>& entries,
                        std::string* error) {
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (z) zip_discard(z);
        std::remove(file.c_str());
        return false;
    };
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        return fail(why);
    }
    for (const auto& [name, bytes] : entries) {
        // The archive reads the buffers at close, and the entries outlive that.
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        zip_int64_t at = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0) {
            if (src) zip_source_free(src);
            return fail(name + ": " + zip_strerror(z));
        }
        auto index = static_cast<zip_uint64_t>(at);
        if (zip_set_file_compression(z, index, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(z, index, 0, (1 << 5) | 1, 0) != 0)
            return fail(name + ": " + zip_strerror(z));
    }
    if (zip_close(z) != 0) return fail(zip_strerror(z));
    return true;
}

ZipArchive::~ZipArchive() {
    zip_discard(Z(zip_));
}

bool ZipArchive::Contains(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    return zip_name_locate(Z(zip_), entry.c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::Read(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(Z(zip_), entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > kMaxEntryBytes)
        return std::nullopt;
    zip_file_t* f = zip_fopen(Z(zip_), entry.c_str(), 0);
    if (!f) return std::nullopt;
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), st.size);
    // A short read or a failed checksum (reported at close) means a damaged archive.
    int closed = zip_fclose(f);
    if (got != static_cast<zip_int64_t>(st.size) || closed != 0) return std::nullopt;
    return bytes;
}

std::vector<std::string> ZipArchive::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    zip_int64_t n = zip_get_num_entries(Z(zip_), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(Z(zip_), static_cast<zip_uint64_t>(i), 0);
        if (name && *name && name[std::char_traits<char>::length(name) - 1] != '/')
            names.push_back(name);
    }
    return names;
}

}  // namespace engine
