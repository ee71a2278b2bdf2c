/*
 * Pins down the text rules that level-pack downloading rests on: how file hashes are written,
 * which file names and hash texts are accepted, how a server address is cleaned up, and how the
 * list of files is read. Each test feeds a table of inputs straight to the static functions and
 * prints the offending input when a row fails. The tests share no state, so their order does not
 * matter; one of them also writes a small file in a temporary directory.
 */
#include "game/app/frame/AbUtils.h"

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/TempDir.h"
#include "game/app/ABFileListJson.h"
#include "game/app/AbHotFix.h"

namespace tw {
namespace {

// The shortened form has a varying length. In the digest of empty input the bytes 00, 04 and 09
// shrink to 0, 4 and 9, leaving 29 characters instead of 32; for "abc" just the byte 01 shrinks,
// leaving 31. Comparing against an ordinary 32-digit md5 would therefore fail for many files.
TEST(AbUtilsTest, HashWritesEachByteWithoutALeadingZero) {
    // Reference digests from md5sum; bytes below 0x10 lose their leading zero.
    const struct {
        const char* bytes;
        const char* hash;
    } cases[] = {
        {"", "d41d8cd98f0b24e980998ecf8427e"},  // d41d8cd98f00b204e9800998ecf8427e
        {"abc", "90150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) EXPECT_EQ(AbUtils::HashOfBytes(c.bytes), c.hash) << c.bytes;

    engine::testing::TempDir dir;
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.File("f"), "abc"));
    EXPECT_EQ(AbUtils::GetFileHash(dir.File("f")), "90150983cd24fb0d6963f7d28e17f72");
    // An unreadable file gives empty text, which cannot be mistaken for an empty file, whose hash
    // is 29 characters long.
    EXPECT_EQ(AbUtils::GetFileHash(dir.File("missing")), "");
}

TEST(AbUtilsTest, OnlyPlainFileNamesAreAccepted) {
    const struct {
        // A std::string rather than a char pointer, so that the row with an embedded NUL keeps all
        // 13 characters; read as a C string it would end at "nul".
        std::string name;
        bool plain;
    } cases[] = {
        {"piece_001.levelpak", true},
        {"piece 1 (new).levelpak", true},
        {"", false},
        {"..", false},
        {".", false},
        {"../save.json", false},
        {"..levelpak", false},
        {"/etc/passwd", false},
        {"sub/piece.levelpak", false},
        {"sub\\piece.levelpak", false},
        {"C:piece.levelpak", false},
        {"line\nbreak.levelpak", false},
        {"tab\t.levelpak", false},
        {std::string("nul\0.levelpak", 13), false},
        {"del\x7f.levelpak", false},
        {".hidden", false},
        {std::string(256, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(AbUtils::IsPlainFileName(c.name), c.plain) << c.name;
}

// Because leading zeros are dropped, the length cannot be checked exactly: 31 digits and even a
// single one pass, while empty text and 34 digits do not. Capitals are refused.
TEST(AbUtilsTest, HashTextIsTheShortLowercaseForm) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"90150983cd24fb0d6963f7d28e17f72", true},
        {"a", true},
        {"", false},
        {"90150983CD24FB0D6963F7D28E17F72", false},
        {"9015 0983", false},
        {"g0150983cd24fb0d6963f7d28e17f72", false},
        {"900150983cd24fb0d6963f7d28e17f72ff", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AbUtils::IsHashText(c.text), c.ok) << c.text;
}

TEST(AbUtilsTest, ServerAddresses) {
    const struct {
        const char* given;
        const char* base;  // "" refused
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"https://levels.example.com/ab/", "https://levels.example.com/ab/"},
        {"ftp://levels.example.com/", ""},
        {"file:///tmp/levels/", ""},
        {"levels.example.com", ""},
        {"http://", ""},
        {"http:///path", ""},
        {"http://host/a b", ""},
        {"http://host/?q=1", ""},
        {"http://host/\r\nX: y", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbHotFix::NormaliseServerUrl(c.given).value_or(""), c.base) << c.given;

    // The base carries its closing slash, as the normalised addresses above do, because the
    // version is joined directly after it.
    const std::string base = "http://h/";
    const std::string v = AbUtils::AppVersion();
    EXPECT_FALSE(v.empty());
    EXPECT_EQ(AbUtils::VersionFileServer(base), base + v + "/android_version.txt");
    EXPECT_EQ(AbUtils::VersionFileHashServer(base), base + v + "/hash_android_version.txt");
    EXPECT_EQ(AbUtils::BuildServerLevelFileFolder(base), base + v + "/android/levels/");
    // The percent sign must be escaped too, or "%c" would read as the start of an escape.
    EXPECT_EQ(AbUtils::EscapeForUrl("a b%c.levelpak"), "a%20b%25c.levelpak");
}

TEST(AbUtilsTest, FileListKeepsWellFormedItems) {
    const auto list = ABFileListJson::Parse(R"({"version": "3", "items": [
        {"file": "a.levelpak", "md5": "1f"}, {"file": 7, "md5": "2"}, "junk",
        {"file": "b.levelpak"}, {"file": "c.levelpak", "md5": "3e"}]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->version, "3");
    // Of five entries, the numeric file name, the bare string and the one without md5 are dropped
    // singly, so index 1 is c.levelpak.
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0].file, "a.levelpak");
    EXPECT_EQ(list->items[1].md5, "3e");
    for (const std::string bad : {"", "[]", "not json", "\"text\""})
        EXPECT_FALSE(ABFileListJson::Parse(bad)) << bad;
    // The brackets balance, so it is the depth of 100000 that must be refused, without exhausting
    // the stack.
    const std::string deep =
        R"({"items": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(ABFileListJson::Parse(deep));
    EXPECT_TRUE(ABFileListJson::Parse("{}")->items.empty());
}

}  // namespace
}  // namespace tw
