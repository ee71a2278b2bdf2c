/*
 * Turns byte strings into AES-128 cipher text, Base64, MD5 digests and hex, and the first two back
 * again. Apart from the hex conversion, the work goes through the function table that
 * CryptoLibrary::Get() returns. When that table is null, callers get the same failure result as
 * for a failing OpenSSL call. No state is kept here: each cipher call makes its own context and
 * frees it on return. PrepareAhead is optional, since Get() loads the library on demand.
 */
#include "engine/platform/Crypto.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/CryptoLibrary.h"

namespace engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;

constexpr std::size_t kKeySize = 16;
constexpr std::size_t kBlockSize = 16;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// '=' is deliberately not accepted, so Base64Decode rejects padding anywhere but at the end.
bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

void Crypto::PrepareAhead() {
    CryptoLibrary::OpenAhead();
}

std::string Crypto::Aes128EcbEncrypt(std::string_view plain, std::string_view key16) {
    std::string out;
    Aes128EcbEncrypt(plain, key16, out);
    return out;
}

// out is cleared before plain is read, so plain and key16 must not view out's own storage.
bool Crypto::Aes128EcbEncrypt(std::string_view plain, std::string_view key16, std::string& out) {
    out.clear();
    if (key16.size() != kKeySize) {
        Log::Write("Crypto: AES-128 key must be 16 bytes, got ", key16.size());
        return false;
    }
    const CryptoLibrary* evp = CryptoLibrary::Get();
    if (!evp) return false;
    // The unique_ptr frees the context on every return path, early failures included.
    CipherContext ctx(evp->CIPHER_CTX_new(), evp->CIPHER_CTX_free);
    // ECB takes no initialisation vector, hence the last null.
    if (!ctx || evp->EncryptInit_ex(ctx.get(), evp->aes128Ecb, nullptr, Bytes(key16), nullptr) != 1)
        return false;
    // Padding adds 1 to 16 bytes, so one extra block is enough room: 20 bytes get 36 and yield 32,
    // while 16 bytes get 32 and fill them.
    out.resize(plain.size() + kBlockSize);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    // Update writes the whole blocks and Final the padded last one, which must land right after
    // them, at dst + written.
    if (evp->EncryptUpdate(ctx.get(), dst, &written, Bytes(plain),
                           static_cast<int>(plain.size())) != 1 ||
        evp->EncryptFinal_ex(ctx.get(), dst + written, &tail) != 1) {
        out.clear();
        return false;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return true;
}

std::optional<std::string> Crypto::Aes128EcbDecrypt(std::string_view cipher,
                                                    std::string_view key16) {
    if (key16.size() != kKeySize || cipher.empty() || cipher.size() % kBlockSize != 0)
        return std::nullopt;
    const CryptoLibrary* evp = CryptoLibrary::Get();
    if (!evp) return std::nullopt;
    CipherContext ctx(evp->CIPHER_CTX_new(), evp->CIPHER_CTX_free);
    if (!ctx || evp->DecryptInit_ex(ctx.get(), evp->aes128Ecb, nullptr, Bytes(key16), nullptr) != 1)
        return std::nullopt;
    // OpenSSL may ask for a block more than the input length when decrypting with padding; the
    // surplus is cut off below.
    std::string out(cipher.size() + kBlockSize, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    // Update holds back the last block until Final has checked and removed its padding. For 32
    // bytes, Update writes 16 and Final 0 to 15.
    if (evp->DecryptUpdate(ctx.get(), dst, &written, Bytes(cipher),
                           static_cast<int>(cipher.size())) != 1 ||
        evp->DecryptFinal_ex(ctx.get(), dst + written, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    std::string out;
    Base64Encode(bytes, out);
    return out;
}

void Crypto::Base64Encode(std::string_view bytes, std::string& out) {
    const CryptoLibrary* evp = CryptoLibrary::Get();
    if (!evp) {
        out.clear();
        return;
    }
    // Every 3 bytes started become 4 letters, and EncodeBlock also writes a terminating zero,
    // hence the + 1. Five bytes get 4 * 2 + 1 = 9, of which the returned count keeps 8.
    out.resize(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = evp->EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                   static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips surrounding blanks and keeps padding as zero bytes, so the shape is
    // checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // Everything before the counted padding must be a letter: "ab=c" counts one '=' but still
    // fails here, at its third character.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Letter(text[i])) return std::nullopt;
    if (text.empty()) return std::string();
    const CryptoLibrary* evp = CryptoLibrary::Get();
    if (!evp) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = evp->DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                   static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // DecodeBlock counts 3 bytes per 4 letters, padding included: "TWE=" returns 3, and one '='
    // leaves the 2 real bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string Crypto::Md5(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const CryptoLibrary* evp = CryptoLibrary::Get();
    if (!evp || evp->Digest(bytes.data(), bytes.size(), digest, &size, evp->md5, nullptr) != 1)
        return {};
    // The digest is raw and may contain zero bytes, so its length must be passed along.
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Crypto::ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte from 0x80 up would give a negative index without this cast.
        // 0xAF yields 10 and 15, so "af".
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

}  // namespace engine
