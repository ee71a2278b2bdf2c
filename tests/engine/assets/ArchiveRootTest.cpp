/*
 * Checks resource lookup over a folder and a zip archive used together as roots, then the archive
 * reader and writer by themselves. The fixture writes both roots with one item in common, so the
 * text that comes back tells which root answered. The other tests make archives with
 * ZipArchive::Create, change chosen bytes at offsets fixed by the zip format, and expect a failed
 * open or a refused read. Roots are state shared by the whole process, so the fixture restores the
 * defaults after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include "engine/assets/Resources.h"
#include "engine/assets/ZipArchive.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// A folder root in front of an archive root, as an installed tree has them.
class ArchiveRootTest : public ::testing::Test {
  protected:
    // The folder has to exist before the stream can create the file. The stream is a temporary, so
    // the text is flushed and closed at the end of its statement.
    void SetUp() override {
        Files::MakeDirs(dir.File("data/Config"));
        std::ofstream(dir.File("data/Config/both.json")) << "folder";
        ASSERT_TRUE(ZipArchive::Create(zip, {{"Config/both.json", "archive"},
                                             {"Config/only.json", "packed"},
                                             {"Sprite/a/b.svg", std::string(100000, 'x')},
                                             {"Sprite/c.png", "png"}}));
        Resources::SetRoots({dir.File("data"), zip});
    }
    void TearDown() override { Resources::SetRoots(Resources::DefaultRoots()); }

    // Must stay above zip, whose initial value is a path inside this folder.
    TempDir dir;
    std::string zip = dir.File("data.zip");
};

// Config/both is in both roots and must give the text of the folder, which is listed first. The
// item starting with "../" leads back to a file that does exist on disk, yet it must not resolve,
// because it climbs out of the root.
TEST_F(ArchiveRootTest, ItemsResolveAndReadFromTheFirstRootHoldingThem) {
    struct Case {
        const char* item;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"Config/both", "folder"},
        {"Config/only", "packed"},
        {"Config/none", std::nullopt},
        {"Sprite/a/b.svg", std::string(100000, 'x')},
        {"../data/Config/both", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Resources::LoadText(c.item), c.text);
    }
    // An entry's resolved file is the archive's path, a slash and the entry's name, and ReadFile
    // accepts such a path as it does one on disk.
    EXPECT_EQ(Resources::ResolveFile("Config/only", {".json"}), zip + "/Config/only.json");
    EXPECT_EQ(Resources::ReadFile(zip + "/Sprite/c.png"), "png");
    EXPECT_EQ(Resources::ReadFile(zip + "/Sprite/none.png"), std::nullopt);
}

TEST_F(ArchiveRootTest, FoldersListOverAllRootsOnce) {
    // Both roots hold Config/both, but it is listed once, and names come without their extension.
    // The Sprite listing also goes down into the subfolder a.
    EXPECT_EQ(Resources::ListFolder("Config", {".json"}),
              (std::vector<std::string>{"Config/both", "Config/only"}));
    EXPECT_EQ(Resources::ListFolder("Sprite", {".svg", ".png"}),
              (std::vector<std::string>{"Sprite/a/b", "Sprite/c"}));
    EXPECT_TRUE(Resources::ListFolder("Sprite", {".json"}).empty());
}

TEST_F(ArchiveRootTest, ABrokenArchiveHoldsNothing) {
    // The directory's first record, whose place the archive's last 22 bytes give, unsigned.
    std::string unsigned_record = *Files::ReadBytes(zip);
    // An archive without a comment ends in a 22-byte record that holds the directory's offset in
    // four bytes at position 16, low byte first. The loop therefore starts at the highest byte and
    // shifts.
    const std::size_t end = unsigned_record.size() - 22;
    std::size_t directory = 0;
    for (int i = 3; i >= 0; --i)
        directory = directory << 8 | static_cast<unsigned char>(unsigned_record[end + 16 + i]);
    // Overwrites the first byte of the record's signature, so the end of the file is sound but the
    // directory it points to is not.
    unsigned_record[directory] = 'X';
    // The four cases are an empty file, a local header's signature followed by junk, an archive
    // cut at 200 bytes so that its closing record is gone, and the damaged directory record.
    for (const std::string& bytes : {std::string(), std::string("PK\3\4 not really"),
                                     Files::ReadBytes(zip)->substr(0, 200), unsigned_record}) {
        const std::string broken = dir.File("broken.zip");
        ASSERT_TRUE(Files::WriteAtomic(broken, bytes));
        // Used as a root, a broken archive simply has no items; opened directly, it gives null and
        // a reason.
        Resources::SetRoots({broken});
        EXPECT_EQ(Resources::ResolveFile("Config/only", {".json"}), std::nullopt);
        EXPECT_TRUE(Resources::ListFolder("Config", {".json"}).empty());
        std::string why;
        EXPECT_EQ(ZipArchive::Open(broken, &why), nullptr);
        EXPECT_FALSE(why.empty());
    }
}

// The target's folder does not exist, so Create must return false, fill in the error and leave no
// file behind.
TEST(ZipArchiveTest, CreateLeavesNothingWhenItCannotWrite) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ZipArchive::Create(dir.File("no/such/folder/x.zip"), {{"a", "b"}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Files::Exists(dir.File("no/such/folder/x.zip")));
    // The same entries make the same bytes: a package rebuilt from the same data is the same.
    ASSERT_TRUE(ZipArchive::Create(dir.File("1.zip"), {{"a", "b"}, {"c/d", "e"}}));
    ASSERT_TRUE(ZipArchive::Create(dir.File("2.zip"), {{"a", "b"}, {"c/d", "e"}}));
    EXPECT_EQ(Files::ReadBytes(dir.File("1.zip")), Files::ReadBytes(dir.File("2.zip")));
    auto archive = ZipArchive::Open(dir.File("1.zip"));
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->Entries(), (std::vector<std::string>{"a", "c/d"}));
}

// Damages one entry in several ways and expects the archive to open, the damaged entry to read as
// nothing and its neighbour to read as before. Offsets count from the start of the local header or
// of the directory record, whose fields sit at different places: the checksum is at 14 and 16, the
// size at 22 and 24.
TEST(ZipArchiveTest, ADamagedEntryIsRefusedWhenReadAndTheRestStillRead) {
    // Text that deflates to a stream long enough to damage in its middle.
    std::string text;
    for (int i = 0; i < 4000; ++i) text += std::to_string(i * 7919 % 10007) + ",";
    const std::string hurt = "Config/hurt.json";
    // The first entry's local header is at 0 and its directory record first in the directory,
    // whose place the archive's last 22 bytes give.
    auto little = [](const std::string& b, std::size_t at, int width) {
        std::uint32_t v = 0;
        for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    auto directory = [&](const std::string& b) { return little(b, b.size() - 22 + 16, 4); };
    // Changes a single byte modulo 256, without carrying into the next one.
    auto bump = [](std::string& b, std::size_t at, int delta) {
        b[at] = static_cast<char>(static_cast<unsigned char>(b[at]) + delta);
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // A local header has 30 fixed bytes and then the name, so the first case hits the data some
    // 200 bytes in. Where both headers are changed alike they still agree with each other, and the
    // fault shows only against the unpacked data. Setting the method to 0 claims stored data while
    // the directory still says deflate, and bit 0 of the directory record's flags marks
    // encryption.
    const Case cases[] = {
        {"a byte of its deflate stream",
         [&](std::string& b) { b[30 + hurt.size() + 200] ^= 0x5a; }},
        {"its checksum in both headers",
         [&](std::string& b) {
             bump(b, 14, 1);
             bump(b, directory(b) + 16, 1);
         }},
        {"its checksum in the directory alone",
         [&](std::string& b) { bump(b, directory(b) + 16, 1); }},
        {"its size in both headers, one byte short",
         [&](std::string& b) {
             bump(b, 22, -1);
             bump(b, directory(b) + 24, -1);
         }},
        {"its size in both headers, one byte long",
         [&](std::string& b) {
             bump(b, 22, 1);
             bump(b, directory(b) + 24, 1);
         }},
        {"its local header's compression method", [&](std::string& b) { b[8] = 0; }},
        {"its local header's signature", [&](std::string& b) { b[0] = 'X'; }},
        {"marked encrypted", [&](std::string& b) { b[directory(b) + 8] |= 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and archive for each case, so damage does not add up.
        TempDir dir;
        const std::string zip = dir.File("d.zip");
        ASSERT_TRUE(ZipArchive::Create(zip, {{hurt, text}, {"Config/whole.json", "ok"}}));
        std::string bytes = *Files::ReadBytes(zip);
        // Confirms that the offsets point at the two signatures and the size before any byte is
        // changed.
        ASSERT_EQ(little(bytes, 0, 4), 0x04034b50u);
        ASSERT_EQ(little(bytes, directory(bytes), 4), 0x02014b50u);
        ASSERT_EQ(little(bytes, 22, 4), text.size());
        c.damage(bytes);
        ASSERT_TRUE(Files::WriteAtomic(zip, bytes));
        auto archive = ZipArchive::Open(zip);
        // Opening and Contains rely on the directory, which can still be walked; the damage has to
        // come out when the entry is read.
        ASSERT_NE(archive, nullptr) << "the directory is intact";
        EXPECT_TRUE(archive->Contains(hurt));
        EXPECT_EQ(archive->Read(hurt), std::nullopt);
        EXPECT_EQ(archive->Read("Config/whole.json"), std::optional<std::string>("ok"));
    }
}

// Many entries and a big one: the directory and the big entry span several of the reader's
// windows.
TEST(ZipArchiveTest, AnArchiveLargerThanItsReadWindowListsAndReadsEveryEntry) {
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        names.push_back("Sprite/set_" + std::to_string(i % 7) + "/piece_" + std::to_string(i) +
                        ".svg");
        entries.emplace_back(names.back(), "<svg id='" + std::to_string(i) + "'/>");
    }
    std::string big;
    // The product wraps at 32 bits, which scatters the digits so that the text compresses poorly
    // and the entry stays large.
    for (int i = 0; big.size() < 300000; ++i) big += std::to_string(i * 2654435761u) + " ";
    entries.emplace_back("Config/big.json", big);
    names.push_back("Config/big.json");
    const std::string zip = dir.File("many.zip");
    ASSERT_TRUE(ZipArchive::Create(zip, entries));
    auto archive = ZipArchive::Open(zip);
    ASSERT_NE(archive, nullptr);
    // The folder number cycles through 0 to 6, so the names are not in sorted order: Entries must
    // keep the order in which they were added.
    EXPECT_EQ(archive->Entries(), names);
    for (const auto& [name, bytes] : entries) {
        ASSERT_TRUE(archive->Contains(name)) << name;
        ASSERT_EQ(archive->Read(name), std::optional<std::string>(bytes)) << name;
    }
    // A folder that is merely part of entry names is not an entry itself.
    EXPECT_FALSE(archive->Contains("Sprite/set_0"));
    EXPECT_EQ(archive->Read("Sprite/none.svg"), std::nullopt);
}

}  // namespace
}  // namespace engine
