#include <gtest/gtest.h>

#include <fstream>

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

    TempDir dir;
    std::string zip = dir.File("data.zip");
};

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
    EXPECT_EQ(Resources::ResolveFile("Config/only", {".json"}), zip + "/Config/only.json");
    EXPECT_EQ(Resources::ReadFile(zip + "/Sprite/c.png"), "png");
    EXPECT_EQ(Resources::ReadFile(zip + "/Sprite/none.png"), std::nullopt);
}

TEST_F(ArchiveRootTest, FoldersListOverAllRootsOnce) {
    EXPECT_EQ(Resources::ListFolder("Config", {".json"}),
              (std::vector<std::string>{"Config/both", "Config/only"}));
    EXPECT_EQ(Resources::ListFolder("Sprite", {".svg", ".png"}),
              (std::vector<std::string>{"Sprite/a/b", "Sprite/c"}));
    EXPECT_TRUE(Resources::ListFolder("Sprite", {".json"}).empty());
}

TEST_F(ArchiveRootTest, ABrokenArchiveHoldsNothing) {
    for (const std::string& bytes :
         {std::string(), std::string("PK\3\4 not really"), Files::ReadBytes(zip)->substr(0, 200)}) {
        const std::string broken = dir.File("broken.zip");
        ASSERT_TRUE(Files::WriteAtomic(broken, bytes));
        Resources::SetRoots({broken});
        EXPECT_EQ(Resources::ResolveFile("Config/only", {".json"}), std::nullopt);
        EXPECT_TRUE(Resources::ListFolder("Config", {".json"}).empty());
    }
}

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

TEST(ZipArchiveTest, ADamagedEntryIsRefusedWhenReadAndTheRestStillRead) {
    TempDir dir;
    const std::string zip = dir.File("d.zip");
    // Text that deflates to a stream long enough to damage in its middle.
    std::string text;
    for (int i = 0; i < 4000; ++i) text += std::to_string(i * 7919 % 10007) + ",";
    ASSERT_TRUE(ZipArchive::Create(zip, {{"Config/hurt.json", text}, {"Config/whole.json", "ok"}}));
    std::string bytes = *Files::ReadBytes(zip);
    // The first entry's data starts after its 30-byte local header and its name.
    const std::size_t at = 30 + std::string("Config/hurt.json").size() + 200;
    ASSERT_LT(at, bytes.size());
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    ASSERT_TRUE(Files::WriteAtomic(zip, bytes));
    auto archive = ZipArchive::Open(zip);
    ASSERT_NE(archive, nullptr) << "the directory is intact";
    EXPECT_EQ(archive->Read("Config/hurt.json"), std::nullopt);
    EXPECT_EQ(archive->Read("Config/whole.json"), std::optional<std::string>("ok"));
}

}  // namespace
}  // namespace engine
