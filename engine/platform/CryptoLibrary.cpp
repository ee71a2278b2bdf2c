#include "engine/platform/CryptoLibrary.h"

#include <openssl/crypto.h>

#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

using InitCrypto = decltype(&OPENSSL_init_crypto);
using CipherFetch = decltype(&EVP_CIPHER_fetch);
using DigestFetch = decltype(&EVP_MD_fetch);
using LegacyCipher = decltype(&EVP_aes_128_ecb);
using LegacyDigest = decltype(&EVP_md5);

// The worker of OpenAhead, joined when the program ends (before libcrypto's own exit work).
struct AheadThread {
    std::thread thread;
    ~AheadThread() {
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

const CryptoLibrary* CryptoLibrary::Get() {
    static CryptoLibrary api;
    static const CryptoLibrary* loaded = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        std::string why;
        void* library = SharedLibrary::Open({"libcrypto.so.3"}, why);
        if (!library) {
            Log::Write("Crypto: cannot load libcrypto (", why,
                       "); the save cannot be read or written");
            return;
        }
        CryptoLibrary& a = api;
        using L = SharedLibrary;
        // Without its exit handler: OpenSSL's clean-up at exit would free its locks under a
        // worker still opening it (OpenAhead), which then waits forever and so does the exit.
        // The system takes the memory back at exit anyway.
        InitCrypto init = nullptr;
        if (!L::Find(library, "OPENSSL_init_crypto", init) ||
            init(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1) {
            Log::Write("Crypto: libcrypto did not start; the save cannot be read or written");
            return;
        }
        CipherFetch cipherFetch = nullptr;
        DigestFetch digestFetch = nullptr;
        LegacyCipher legacyCipher = nullptr;
        LegacyDigest legacyDigest = nullptr;
        const bool ok = L::Find(library, "EVP_CIPHER_CTX_new", a.CIPHER_CTX_new) &&
                        L::Find(library, "EVP_CIPHER_CTX_free", a.CIPHER_CTX_free) &&
                        L::Find(library, "EVP_EncryptInit_ex", a.EncryptInit_ex) &&
                        L::Find(library, "EVP_EncryptUpdate", a.EncryptUpdate) &&
                        L::Find(library, "EVP_EncryptFinal_ex", a.EncryptFinal_ex) &&
                        L::Find(library, "EVP_DecryptInit_ex", a.DecryptInit_ex) &&
                        L::Find(library, "EVP_DecryptUpdate", a.DecryptUpdate) &&
                        L::Find(library, "EVP_DecryptFinal_ex", a.DecryptFinal_ex) &&
                        L::Find(library, "EVP_EncodeBlock", a.EncodeBlock) &&
                        L::Find(library, "EVP_DecodeBlock", a.DecodeBlock) &&
                        L::Find(library, "EVP_Digest", a.Digest) &&
                        L::Find(library, "EVP_CIPHER_fetch", cipherFetch) &&
                        L::Find(library, "EVP_MD_fetch", digestFetch) &&
                        L::Find(library, "EVP_aes_128_ecb", legacyCipher) &&
                        L::Find(library, "EVP_md5", legacyDigest);
        if (!ok) {
            Log::Write("Crypto: libcrypto lacks a function the save needs");
            return;
        }
        // Held for the whole run. A provider configured without the algorithm fails the fetch;
        // the implicit form then reports the same failure where it is used, as before.
        a.aes128Ecb = cipherFetch(nullptr, "AES-128-ECB", nullptr);
        if (!a.aes128Ecb) a.aes128Ecb = legacyCipher();
        a.md5 = digestFetch(nullptr, "MD5", nullptr);
        if (!a.md5) a.md5 = legacyDigest();
        loaded = &api;
    });
    return loaded;
}

void CryptoLibrary::OpenAhead() {
    static AheadThread ahead;
    static std::once_flag once;
    std::call_once(once, [] { ahead.thread = std::thread([] { Get(); }); });
}

}  // namespace engine
