#include "engine/platform/CryptoLibrary.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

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
        const bool ok = L::Find(library, "EVP_CIPHER_CTX_new", a.CIPHER_CTX_new) &&
                        L::Find(library, "EVP_CIPHER_CTX_free", a.CIPHER_CTX_free) &&
                        L::Find(library, "EVP_aes_128_ecb", a.aes_128_ecb) &&
                        L::Find(library, "EVP_EncryptInit_ex", a.EncryptInit_ex) &&
                        L::Find(library, "EVP_EncryptUpdate", a.EncryptUpdate) &&
                        L::Find(library, "EVP_EncryptFinal_ex", a.EncryptFinal_ex) &&
                        L::Find(library, "EVP_DecryptInit_ex", a.DecryptInit_ex) &&
                        L::Find(library, "EVP_DecryptUpdate", a.DecryptUpdate) &&
                        L::Find(library, "EVP_DecryptFinal_ex", a.DecryptFinal_ex) &&
                        L::Find(library, "EVP_EncodeBlock", a.EncodeBlock) &&
                        L::Find(library, "EVP_DecodeBlock", a.DecodeBlock) &&
                        L::Find(library, "EVP_Digest", a.Digest) &&
                        L::Find(library, "EVP_md5", a.md5);
        if (!ok) {
            Log::Write("Crypto: libcrypto lacks a function the save needs");
            return;
        }
        loaded = &api;
    });
    return loaded;
}

}  // namespace engine
