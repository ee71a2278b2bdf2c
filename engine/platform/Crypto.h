#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Cipher, digest and text-encoding primitives over OpenSSL; byte strings travel as std::string.
class Crypto {
  public:
    // Loads libcrypto and its ciphers on a worker thread, so that the first use does not wait
    // for them (the loader's relocations and OpenSSL's start take milliseconds).
    static void PrepareAhead();
    // AES-128 in ECB mode with PKCS#7 padding. The key must be exactly 16 bytes; any other
    // length gives an empty result (a real cipher text is never empty).
    static std::string Aes128EcbEncrypt(std::string_view plain, std::string_view key16);
    // The same into out (its room reused); false, out empty, on a wrong key or cipher fault.
    static bool Aes128EcbEncrypt(std::string_view plain, std::string_view key16, std::string& out);
    // Empty optional on a wrong key length, bad padding or a length that is no multiple of 16.
    static std::optional<std::string> Aes128EcbDecrypt(std::string_view cipher,
                                                       std::string_view key16);
    // Standard alphabet with '=' padding.
    static std::string Base64Encode(std::string_view bytes);
    // The same into out (its room reused).
    static void Base64Encode(std::string_view bytes, std::string& out);
    // Empty optional when the text is not valid Base64.
    static std::optional<std::string> Base64Decode(std::string_view text);
    // The raw 16-byte digest.
    static std::string Md5(std::string_view bytes);
    // Lowercase hex, two digits a byte.
    static std::string ToHex(std::string_view bytes);
};

}  // namespace engine
