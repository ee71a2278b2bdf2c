/*
 * Checks AES-128 in ECB mode, MD5, hex and Base64 against known results and by round trips. Bytes
 * travel in std::string throughout, so zero bytes must survive. Decrypting and Base64 decoding
 * answer unusable input with std::nullopt, which keeps it apart from a valid empty result.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

const std::string kKey = "0123456789abcdef";

// Undoes Crypto::ToHex for the test data. Needs an even number of hex digits, as an odd last one
// is ignored.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Expected cipher texts come from: printf '<plain>' | openssl enc -aes-128-ecb -K <hex key>.
TEST(CryptoTest, AesMatchesOpensslCommandLine) {
    struct Case {
        std::string plain, cipherHex;
    };
    // A text that ends on a block boundary gets a whole extra block of padding, so 16 bytes
    // encrypt to 32.
    const Case cases[] = {
        {"hello, world", "33cd610b1e2a51f0f7f03b7240e51568"},
        {"exactly16bytes!!", "bf24a1d62ea995fab0141297665c9e22377222e061a924c591cd9c27ea163ed4"},
        {"", "377222e061a924c591cd9c27ea163ed4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Crypto::ToHex(Crypto::Aes128EcbEncrypt(c.plain, kKey)), c.cipherHex);
        EXPECT_EQ(Crypto::Aes128EcbDecrypt(FromHex(c.cipherHex), kKey), c.plain);
    }
}

TEST(CryptoTest, AesRoundTripsAnyBytes) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        // Steps of 7 wrap around and pass through all 256 byte values, while the text grows
        // through lengths 1 to 300. 15 bytes give 16 of cipher text, and 16 give 32.
        bytes += static_cast<char>(i * 7);
        const std::string cipher = Crypto::Aes128EcbEncrypt(bytes, "Qw7#tPe2Vb9!kR4m");
        ASSERT_EQ(cipher.size(), (bytes.size() / 16 + 1) * 16);
        ASSERT_EQ(Crypto::Aes128EcbDecrypt(cipher, "Qw7#tPe2Vb9!kR4m"), bytes);
    }
}

TEST(CryptoTest, AesRejectsWrongKeyLength) {
    // Keys of 0, 5, 15 and 17 bytes are refused, not padded or cut. A working encryption yields at
    // least one block, so an empty result can only mean refusal.
    for (const std::string key : {"", "short", "0123456789abcde", "0123456789abcdef0"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Crypto::Aes128EcbEncrypt("data", key), "");
        EXPECT_EQ(Crypto::Aes128EcbDecrypt(FromHex("33cd610b1e2a51f0f7f03b7240e51568"), key),
                  std::nullopt);
    }
}

TEST(CryptoTest, AesDecryptRejectsBadInput) {
    const std::string good = Crypto::Aes128EcbEncrypt("hello, world", kKey);
    std::string flipped = good;
    // One changed bit garbles the whole decrypted block, padding included. The other key below
    // also fails on padding, so a new sample key has to be tried first: some give padding that
    // happens to read correctly.
    flipped.back() = static_cast<char>(flipped.back() ^ 0x01);
    EXPECT_EQ(Crypto::Aes128EcbDecrypt(flipped, kKey), std::nullopt);             // bad padding
    EXPECT_EQ(Crypto::Aes128EcbDecrypt(good, "fedcba9876543210"), std::nullopt);  // other key
    EXPECT_EQ(Crypto::Aes128EcbDecrypt(good.substr(0, 15), kKey), std::nullopt);
    EXPECT_EQ(Crypto::Aes128EcbDecrypt(good + good.substr(0, 1), kKey), std::nullopt);
    EXPECT_EQ(Crypto::Aes128EcbDecrypt("", kKey), std::nullopt);
}

TEST(CryptoTest, Md5KnownDigests) {
    EXPECT_EQ(Crypto::ToHex(Crypto::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::ToHex(Crypto::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Md5("abc").size(), 16u);
}

TEST(CryptoTest, ToHexKeepsLeadingZeros) {
    // The length is given because the leading zero byte would otherwise end the string.
    EXPECT_EQ(Crypto::ToHex(std::string("\x00\x0f\xf0\xff", 4)), "000ff0ff");
    EXPECT_EQ(Crypto::ToHex(""), "");
}

// RFC 4648 section 10.
TEST(CryptoTest, Base64Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
        EXPECT_EQ(Crypto::Base64Decode(encoded), plain);
    }
}

TEST(CryptoTest, Base64RoundTripsBinary) {
    std::string bytes;
    // 256 bytes leave one over after groups of three, so the end is padded too. The characters for
    // 62 and 63, '+' and '/', must both appear.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    const std::string text = Crypto::Base64Encode(bytes);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Crypto::Base64Decode(text), bytes);
}

TEST(CryptoTest, Base64RejectsInvalidText) {
    // Covers missing, excess and misplaced padding, white space, the URL-safe characters '-' and
    // '_', and a zero byte inside the text.
    const std::string invalid[] = {"Zg",
                                   "Zg=",
                                   "Zm9",
                                   "Z===",
                                   "Zg=a",
                                   "Zm9v!A==",
                                   " Zm9v",
                                   "Zm9v\n",
                                   "Zm-_",
                                   "====",
                                   std::string("Zm\0v", 4)};
    for (const std::string& bad : invalid) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Crypto::Base64Decode(bad), std::nullopt);
    }
}

}  // namespace
}  // namespace engine
