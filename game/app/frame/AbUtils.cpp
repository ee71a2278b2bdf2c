/*
 * Builds the local, shipped and server paths of the level files and their list, checks names and
 * hashes, and downloads files or short texts. Both downloads are coroutines that start a request,
 * wait until it is done and report through a callback. Copy passes the body through Refusal before
 * it touches the destination, so a refused download leaves the existing file as it was. Hashes are
 * compared as text, so both sides must use the form HashOfBytes writes.
 */
#include "game/app/frame/AbUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

#ifndef TW_APP_VERSION
// Used only when the build does not define the version; server paths then contain the folder "0".
#define TW_APP_VERSION "0"
#endif

namespace tw {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Why a fetched body may not be written, or "" when it may.
std::string Refusal(const engine::HttpRequest& request, const AbUtils::CopyRules& rules) {
    // The order matters: a failed transfer has no body worth testing, and accept runs only on
    // bytes that already match the hash. Without a listed md5 the hash step is skipped.
    if (request.HasError()) return request.Error();
    const std::string& body = request.Body();
    if (rules.md5 && AbUtils::HashOfBytes(body) != *rules.md5)
        return "hash " + AbUtils::HashOfBytes(body) + " is not the listed " + *rules.md5;
    if (rules.accept && !rules.accept(body)) return "unusable content";
    return "";
}

}  // namespace

std::string AbUtils::AppVersion() {
    return TW_APP_VERSION;
}

std::string AbUtils::LocalLevelFolder() {
    return engine::Platform::Folders().UserDataDir() + "/levels/";
}

std::string AbUtils::LocalFileList() {
    return engine::Platform::Folders().UserDataDir() + "/" + GetVersionFileName();
}

std::string AbUtils::ShippedLevelFolder() {
    return engine::Platform::Folders().AppDataDir() + "/android/levels/";
}

std::string AbUtils::ShippedFileList() {
    return engine::Platform::Folders().AppDataDir() + "/" + GetVersionFileName();
}

// The parts are joined as they are, so serverBaseUrl must end with a slash: version "0" gives the
// base followed by "0/android/levels/".
std::string AbUtils::BuildServerLevelFileFolder(const std::string& serverBaseUrl) {
    return serverBaseUrl + AppVersion() + "/android/levels/";
}

std::string AbUtils::VersionFileServer(const std::string& serverBaseUrl) {
    return serverBaseUrl + AppVersion() + "/" + GetVersionFileName();
}

std::string AbUtils::VersionFileHashServer(const std::string& serverBaseUrl) {
    return serverBaseUrl + AppVersion() + "/hash_" + GetVersionFileName();
}

bool AbUtils::IsPlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as names such as ".x"; dots further in
    // are allowed.
    if (name.empty() || name.size() > 255 || name[0] == '.') return false;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the control
        // character test; as unsigned they pass, so UTF-8 names are accepted.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

bool AbUtils::IsHashText(const std::string& text) {
    // An MD5 has 16 bytes of one or two digits each, so 32 is the longest form. Empty text is
    // refused, so the "" GetFileHash gives for an unreadable file does not count as a hash.
    if (text.empty() || text.size() > 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Works byte by byte, so a space becomes %20, a slash %2F, and a two-byte UTF-8 letter two
// escapes.
std::string AbUtils::EscapeForUrl(const std::string& name) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (IsUnreserved(b)) {
            out += c;
        } else {
            out += '%';
            out += kDigits[b >> 4];
            out += kDigits[b & 0x0F];
        }
    }
    return out;
}

std::string AbUtils::HashOfBytes(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : engine::Crypto::Md5(bytes)) {
        const auto b = static_cast<unsigned char>(c);
        // The high digit is left out when it is zero, so bytes 0x0a 0xff give "aff". A usual
        // 32-digit MD5 text differs from this as soon as one byte is below 0x10.
        if (b >= 0x10) out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::string AbUtils::GetFileHash(const std::string& filePath) {
    const auto bytes = engine::Files::ReadBytes(filePath);
    if (!bytes) {
        engine::Log::Write("GetFileHash: cannot read ", filePath);
        return "";
    }
    return HashOfBytes(*bytes);
}

// The parameters are taken by value because they are used after the wait, when a caller's own
// strings may be gone.
engine::Routine AbUtils::Copy(std::string sourceUrl, std::string destinationFilePath,
                              CopyRules rules, Done done) {
    auto request = engine::Platform::Http().Get(sourceUrl, requestTimeoutSeconds, rules.maxBytes);
    const engine::WaitUntil finished{[request] { return request->IsDone(); }};
    co_await finished;
    const std::string refusal = Refusal(*request, rules);
    bool written = false;
    if (!refusal.empty())
        engine::Log::Write("AbUtils: ", sourceUrl, " not written: ", refusal);
    else if (!(written = engine::Files::WriteAtomic(destinationFilePath, request->Body())))
        engine::Log::Write("AbUtils: cannot write ", destinationFilePath);
    if (done) done(written);
}

// Unlike in Copy, done is called without a test, so it must be set.
engine::Routine AbUtils::FetchText(std::string url, std::size_t maxBytes,
                                   std::function<void(std::optional<std::string>)> done) {
    auto request = engine::Platform::Http().Get(url, requestTimeoutSeconds, maxBytes);
    const engine::WaitUntil finished{[request] { return request->IsDone(); }};
    co_await finished;
    if (request->HasError()) {
        engine::Log::Write("AbUtils: ", url, ": ", request->Error());
        done(std::nullopt);
    } else {
        done(request->Body());
    }
}

}  // namespace tw
