#pragma once

#include <openssl/evp.h>

#include <string>

namespace engine {

// The libcrypto functions Crypto calls, found at the first use (the save record, read after
// the first frame is shown): libcrypto is large, and relocating it cost every start-up,
// headless runs and --help included.
class CryptoLibrary {
  public:
    // Opened once, at the first call; null when missing (logged once, with why). Any thread
    // may call it; a caller arriving while another opens it waits for that.
    static const CryptoLibrary* Get();
    // Opens it on a worker thread, so that the first save finds it ready; at most once, and a
    // no-op once opened. The worker is joined at exit.
    static void OpenAhead();

    decltype(&EVP_CIPHER_CTX_new) CIPHER_CTX_new = nullptr;
    decltype(&EVP_CIPHER_CTX_free) CIPHER_CTX_free = nullptr;
    decltype(&EVP_aes_128_ecb) aes_128_ecb = nullptr;
    decltype(&EVP_EncryptInit_ex) EncryptInit_ex = nullptr;
    decltype(&EVP_EncryptUpdate) EncryptUpdate = nullptr;
    decltype(&EVP_EncryptFinal_ex) EncryptFinal_ex = nullptr;
    decltype(&EVP_DecryptInit_ex) DecryptInit_ex = nullptr;
    decltype(&EVP_DecryptUpdate) DecryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) DecryptFinal_ex = nullptr;
    decltype(&EVP_EncodeBlock) EncodeBlock = nullptr;
    decltype(&EVP_DecodeBlock) DecodeBlock = nullptr;
    decltype(&EVP_Digest) Digest = nullptr;

    // Fetched once: OpenSSL 3 looks an algorithm up in its providers again on every use of
    // EVP_aes_128_ecb() or EVP_md5(), which cost more than the cipher itself on a save. The
    // fetched objects are shared read-only, so any thread may use them.
    const EVP_CIPHER* aes128Ecb = nullptr;
    const EVP_MD* md5 = nullptr;
};

}  // namespace engine
