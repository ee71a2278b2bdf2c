/*
 * Checks the file helpers, from making folders and replacing files to splitting and joining paths,
 * and then the choice of the user's data folder. The file test walks one path through its whole
 * life, so its steps depend on each other's order. The folder tests pass the environment's values
 * in as arguments, so they do not depend on the machine's own settings.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include "engine/platform/DataFolders.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

TEST(FilesTest, WriteReadDelete) {
    TempDir dir;
    const std::string folder = dir.File("levels/deep");
    EXPECT_TRUE(Files::MakeDirs(folder));
    EXPECT_TRUE(Files::MakeDirs(folder));
    const std::string file = Files::Join(folder, "1.json");
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(Files::ReadBytes(file), std::nullopt);
    // The length is given because the bytes include a zero, where a plain C string would end: 3
    // for the byte order mark, 7 for the JSON, then \0 and \xff make 12. ReadText drops the mark,
    // leaving 9.
    const std::string bytes("\xEF\xBB\xBF{\"a\":1}\0\xff", 12);
    ASSERT_TRUE(Files::WriteAtomic(file, bytes));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(Files::ReadBytes(file), bytes);
    EXPECT_EQ(Files::ReadText(file), bytes.substr(3));
    ASSERT_TRUE(Files::WriteAtomic(file, "short"));
    EXPECT_EQ(Files::ReadBytes(file), "short");
    EXPECT_FALSE(Files::Exists(Files::TempPathFor(file)));
    EXPECT_EQ(Files::ReadBytes(folder), std::nullopt);

    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));  // already gone
    ASSERT_TRUE(Files::WriteAtomic(file, "x"));
    // Deleting a folder takes its contents along, here deep and the file in it.
    EXPECT_TRUE(Files::Delete(dir.File("levels")));
    EXPECT_FALSE(Files::Exists(folder));
}

TEST(FilesTest, WriteIntoMissingFolderFails) {
    TempDir dir;
    EXPECT_FALSE(Files::WriteAtomic(dir.File("missing/file"), "x"));
}

TEST(FilesTest, PathParts) {
    EXPECT_EQ(Files::Parent("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(Files::Parent("/c.txt"), "/");
    EXPECT_EQ(Files::Parent("c.txt"), "");
    EXPECT_EQ(Files::Join("/a", "b"), "/a/b");
    EXPECT_EQ(Files::Join("/a/", "b"), "/a/b");
    EXPECT_EQ(Files::Join("", "b"), "b");
}

TEST(DataFoldersTest, DefaultUserFolderFollowsXdg) {
    struct Case {
        const char *xdg, *home, *want;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/some-game"},
        {nullptr, "/home/p", "/home/p/.local/share/some-game"},
        // Relative and empty XDG paths are ignored.
        {"relative", "/home/p", "/home/p/.local/share/some-game"},
        {"", "/home/p", "/home/p/.local/share/some-game"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolders::DefaultUserDataDir("some-game", c.xdg, c.home), c.want)
            << (c.xdg ? c.xdg : "(unset)");
}

TEST(DataFoldersTest, UserFolderIsCreatedOnDemand) {
    TempDir dir;
    DataFolders folders;
    EXPECT_EQ(folders.AppDataDir(), std::string(TW_SOURCE_DIR) + "/assets");
    folders.SetUserDataDir(dir.File("user/data"));
    // Setting the path creates nothing; the UserDataDir call below does, so this check must come
    // first.
    EXPECT_FALSE(Files::Exists(dir.File("user/data")));
    EXPECT_EQ(folders.UserDataDir(), dir.File("user/data"));
    EXPECT_TRUE(Files::Exists(dir.File("user/data")));
}

}  // namespace
}  // namespace engine
