/*
 * Exercises a store that keeps named texts and integers in prefs.json inside a folder, and at the
 * end a memory store held to the same reading rules. Most tests write through one store and then
 * open a second on the same folder, because the second can know only what reached the disk.
 * TempDir gives each file test a folder of its own. Failures are staged by stopping a write before
 * its rename or by deleting the folder. The stop switch is not tied to one store, so it has to be
 * turned off again before a write that should succeed.
 */
#include "engine/platform/FileKeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;

TEST(FileKeyValueStoreTest, ReadsBackWhatWasSet) {
    TempDir dir;
    FileKeyValueStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("save"));
    EXPECT_EQ(store.GetString("save"), "");
    EXPECT_EQ(store.GetString("save", "none"), "none");
    EXPECT_EQ(store.GetInt("abcopyed"), 0);
    EXPECT_EQ(store.GetInt("abcopyed", 7), 7);

    store.SetString("save", "c2F2ZWQ=");
    store.SetInt("abcopyed", 1);
    // An empty text is a value like any other: the key then exists, and GetString returns "" and
    // not the fallback "x".
    store.SetString("topten", "");
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_EQ(store.GetString("save"), "c2F2ZWQ=");
    EXPECT_EQ(store.GetInt("abcopyed"), 1);
    EXPECT_TRUE(store.HasKey("topten"));
    EXPECT_EQ(store.GetString("topten", "x"), "");
}

TEST(FileKeyValueStoreTest, ValuesSurviveReopen) {
    TempDir dir;
    // A newline, quotes, a backslash and two three-byte UTF-8 characters: the first three must be
    // escaped in JSON and unescaped on reading for the text to come back equal.
    const std::string text = "line\n\"quoted\" \xE4\xB8\xAD\xE6\x96\x87 \\ end";
    {
        FileKeyValueStore store(dir.Path());
        store.SetString("save", "first");
        store.SetString("save", text);
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
        // -2147483648 would be the negation of a wider number.
        store.SetInt("abcopyed", -2147483647 - 1);
        store.SetInt("big", 2147483647);
    }
    FileKeyValueStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("save"), text);
    EXPECT_EQ(reopened.GetInt("abcopyed"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetInt("big"), 2147483647);
    // The temporary is renamed onto the store's path, so none is left after a completed write.
    EXPECT_FALSE(Files::Exists(Files::TempPathFor(reopened.Path())));
}

// A value set again unchanged is not written again (each write makes a new file by rename),
// unless the last write failed; a changed one always is.
TEST(FileKeyValueStoreTest, UnchangedValuesAreNotWrittenAgain) {
    TempDir dir;
    FileKeyValueStore store(dir.Path());
    // The new file is created while the old one still exists, so one write always changes the
    // inode number. Zero stands for a missing file, which the ASSERT_NE below rules out before
    // numbers are compared.
    auto inode = [&] {
        struct stat st {};
        return ::stat(store.Path().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    store.SetString("save", "a");
    store.SetInt("n", 3);
    const auto written = inode();
    ASSERT_NE(written, 0u);
    store.SetString("save", "a");
    store.SetInt("n", 3);
    EXPECT_EQ(inode(), written);
    store.SetInt("save", 3);  // the same text as a number is a change
    EXPECT_NE(inode(), written);
    // Taken afresh, since each comparison may span just one write: after two, the file system
    // could hand out the first number again.
    const auto again = inode();
    // n goes from the number 3 to the text "3". The characters match but the kind differs, and
    // GetInt and GetString tell kinds apart, so this must be written.
    store.SetString("n", "3");
    EXPECT_NE(inode(), again);
    EXPECT_EQ(FileKeyValueStore(dir.Path()).GetInt("save"), 3);
    EXPECT_EQ(FileKeyValueStore(dir.Path()).GetString("n"), "3");

    // The stopped write leaves 3 under save on disk while memory holds "b". Comparing the next "b"
    // with memory alone would skip it, so a failed write has to lift the shortcut for unchanged
    // values.
    Files::SetStopBeforeRenameForTest(true);
    store.SetString("save", "b");  // not on disk, kept in memory
    Files::SetStopBeforeRenameForTest(false);
    store.SetString("save", "b");  // the same value, but the file lacks it
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_EQ(FileKeyValueStore(dir.Path()).GetString("save"), "b");
}

TEST(FileKeyValueStoreTest, OtherKindOfValueReadsAsFallback) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.File("prefs.json"),
                                   R"({"n":5,"s":"5","f":1.5,"huge":9999999999,"a":[1]})"));
    // Nothing is converted: "5" is not parsed, 1.5 is not cut to 1, and 9999999999, above the int
    // limit of 2147483647, is not wrapped. Each gives the caller's fallback.
    FileKeyValueStore store(dir.Path());
    EXPECT_EQ(store.GetString("n", "fb"), "fb");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    EXPECT_EQ(store.GetString("a", "fb"), "fb");
    EXPECT_EQ(store.GetInt("n"), 5);
    // Entries the store does not understand are carried along, not dropped, by later writes.
    store.SetInt("n", 6);
    FileKeyValueStore reopened(dir.Path());
    EXPECT_TRUE(reopened.HasKey("f"));
    EXPECT_EQ(reopened.GetInt("n"), 6);
}

TEST(FileKeyValueStoreTest, MalformedFileIsKeptAsideAndNeverOverwritten) {
    // An object cut off in the middle, an empty file, valid JSON that is not an object, and bytes
    // that are not UTF-8.
    for (const std::string bad : {"{\"save\": \"trunc", "", "[1,2]", "\xFF\xFE garbage"}) {
        SCOPED_TRACE(bad);
        TempDir dir;
        const std::string prefs = dir.File("prefs.json");
        ASSERT_TRUE(Files::WriteAtomic(prefs, "not json at all"));
        // Number 1 is taken beforehand, so the store must move on to 2 and not replace what was
        // kept earlier.
        ASSERT_TRUE(Files::WriteAtomic(prefs + ".unreadable-1", "older kept file"));
        ASSERT_TRUE(Files::WriteAtomic(prefs, bad));

        // The capture starts before the store, because opening the store is what reads the file
        // and logs.
        LogCapture log;
        FileKeyValueStore store(dir.Path());
        EXPECT_FALSE(store.HasKey("save"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("prefs.json.unreadable-2"), std::string::npos);
        EXPECT_EQ(Files::ReadBytes(prefs + ".unreadable-1"), "older kept file");
        EXPECT_EQ(Files::ReadBytes(prefs + ".unreadable-2"), bad);
        // The bad file is moved and not copied, so the first write below starts a new prefs.json.
        EXPECT_FALSE(Files::Exists(prefs));

        store.SetInt("abcopyed", 1);
        FileKeyValueStore reopened(dir.Path());
        EXPECT_EQ(reopened.GetInt("abcopyed"), 1);
        EXPECT_FALSE(Files::Exists(prefs + ".unreadable-3"));
    }
}

TEST(FileKeyValueStoreTest, InterruptedWriteLeavesOldContent) {
    TempDir dir;
    {
        FileKeyValueStore store(dir.Path());
        store.SetString("save", "old");
    }
    {
        FileKeyValueStore store(dir.Path());
        Files::SetStopBeforeRenameForTest(true);
        store.SetString("save", "new");
        Files::SetStopBeforeRenameForTest(false);
        EXPECT_FALSE(store.LastWriteOk());
        // The new text got as far as the temporary; prefs.json itself was not touched, which is
        // why "old" is read below.
        EXPECT_TRUE(Files::Exists(Files::TempPathFor(store.Path())));
    }
    LogCapture log;
    FileKeyValueStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("save"), "old");
    EXPECT_TRUE(log.lines.empty());
    // The stale temporary does not get in the way of the next write.
    reopened.SetString("save", "newer");
    EXPECT_TRUE(reopened.LastWriteOk());
    EXPECT_EQ(FileKeyValueStore(dir.Path()).GetString("save"), "newer");
}

TEST(FileKeyValueStoreTest, CreatesMissingFolder) {
    TempDir dir;
    // Both a and b are missing, so parent folders have to be made too.
    const std::string nested = dir.File("a/b");
    FileKeyValueStore store(nested);
    store.SetInt("abcopyed", 3);
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_EQ(FileKeyValueStore(nested).GetInt("abcopyed"), 3);
}

TEST(FileKeyValueStoreTest, FailedWriteIsReportedAndKeptInMemory) {
    TempDir dir;
    // Opening the store makes the folder, and a write does not make it again. Deleting it in
    // between is therefore enough to fail every write until MakeDirs brings it back.
    FileKeyValueStore store(dir.File("gone"));
    ASSERT_TRUE(Files::Delete(dir.File("gone")));
    LogCapture log;
    store.SetString("save", "kept");
    EXPECT_FALSE(store.LastWriteOk());
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(store.GetString("save"), "kept");
    // Further failures of the same kind are not said again; a success is.
    store.SetString("save", "again");
    EXPECT_EQ(log.lines.size(), 1u);
    ASSERT_TRUE(Files::MakeDirs(dir.File("gone")));
    store.SetString("save", "back");
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_EQ(log.lines.size(), 2u);
}

// Writing behind, the file follows the values in the order set: after Flush (or the store's
// end) it holds the last of them, and faults are told as a store writing at once tells them.
TEST(FileKeyValueStoreTest, WritingBehindKeepsOrderAndTellsFaults) {
    TempDir dir;
    {
        FileKeyValueStore store(dir.Path());
        store.SetWriteBehind(true);
        EXPECT_TRUE(store.WritesBehind());
        for (int i = 0; i < 40; ++i) store.SetString("save", "v" + std::to_string(i));
        store.SetInt("abcopyed", 7);
        EXPECT_EQ(store.GetString("save"), "v39");  // in memory at once
        store.Flush();
        EXPECT_TRUE(store.LastWriteOk());
        // Opened while the first store is still alive, so it is the Flush above, not the
        // destructor, that must have brought the file up to date.
        FileKeyValueStore disk(dir.Path());
        EXPECT_EQ(disk.GetString("save"), "v39");
        EXPECT_EQ(disk.GetInt("abcopyed"), 7);
        // No Flush follows: the destructor at the end of this block has to write the value.
        store.SetString("save", "last");
    }
    EXPECT_EQ(FileKeyValueStore(dir.Path()).GetString("save"), "last") << "the end flushes";

    FileKeyValueStore store(dir.File("gone"));
    store.SetWriteBehind(true);
    ASSERT_TRUE(Files::Delete(dir.File("gone")));
    LogCapture log;
    store.SetString("save", "kept");
    store.SetString("save", "again");
    // The outcome of a write made behind is known only after Flush, so LastWriteOk and the log are
    // looked at after it. Two failed sets still give one line, and the later success adds the
    // second.
    store.Flush();
    EXPECT_FALSE(store.LastWriteOk());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(store.GetString("save"), "again");
    ASSERT_TRUE(Files::MakeDirs(dir.File("gone")));
    store.SetString("save", "back");
    store.Flush();
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_EQ(log.lines.size(), 2u);
    store.SetWriteBehind(false);
    EXPECT_FALSE(store.WritesBehind());
    // With writing behind switched off, the value is on disk when SetString returns, so no Flush
    // is needed before reading it.
    store.SetString("save", "at once");
    EXPECT_EQ(FileKeyValueStore(dir.File("gone")).GetString("save"), "at once");
}

TEST(FileKeyValueStoreTest, DeeplyNestedFileIsKeptAsideSoThatSavesCannotOverflow) {
    TempDir dir;
    const std::string prefs = dir.File("prefs.json");
    // Code that calls itself once per level would need 200000 nested calls, for reading as well as
    // for writing the entry back, so the file must be turned down before that.
    const std::size_t depth = 200000;
    const std::string deep =
        R"({"save":"x","deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    ASSERT_TRUE(Files::WriteAtomic(prefs, deep));
    LogCapture log;
    FileKeyValueStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("save"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nests deeper"), std::string::npos) << log.lines[0];
    EXPECT_EQ(Files::ReadBytes(prefs + ".unreadable-1"), deep);
    store.SetString("save", "y");
    EXPECT_TRUE(store.LastWriteOk());

    // Nesting of the depth a store can hold is read as usual, brackets in texts do not count.
    const std::string fine = R"({"a":)" + std::string(40, '[') + std::string(40, ']') +
                             R"(,"s":"[[[[\"\\)" + std::string(70, '[') + R"("})";
    // The 40 arrays are real nesting, while the text holds 4 + 70 = 74 brackets that are not. The
    // escaped quote stands before the 70: a scan that took it for the end of the text would count
    // them too.
    ASSERT_TRUE(Files::WriteAtomic(prefs, fine));
    EXPECT_TRUE(FileKeyValueStore(dir.Path()).HasKey("a"));
}

TEST(FileKeyValueStoreTest, TextsKeptAsideGoToFilesOfTheirOwnOnce) {
    TempDir dir;
    FileKeyValueStore store(dir.Path());
    const std::string big(1 << 20, 'k');
    EXPECT_EQ(store.KeepAside("save.unreadable", big), dir.File("save.unreadable-1"));
    EXPECT_EQ(store.KeepAside("save.unreadable", "other"), dir.File("save.unreadable-2"));
    // The same text as in the first call gives back that call's file, so keeping a text repeatedly
    // does not pile up copies.
    EXPECT_EQ(store.KeepAside("save.unreadable", big), dir.File("save.unreadable-1"));
    EXPECT_EQ(Files::ReadBytes(dir.File("save.unreadable-1")), big);
    EXPECT_FALSE(Files::Exists(dir.File("save.unreadable-3")));
    // The store file does not carry them.
    store.SetInt("n", 1);
    // The megabyte kept aside would show here if it had gone into prefs.json.
    EXPECT_LT(Files::ReadBytes(store.Path())->size(), 100u);

    store.SetString("gone", "x");
    store.Remove("gone");
    EXPECT_FALSE(FileKeyValueStore(dir.Path()).HasKey("gone"));
    // RawText gives a number as its text, where GetString would return the fallback, and "" for a
    // missing key.
    EXPECT_EQ(store.RawText("n"), "1");
    EXPECT_EQ(store.RawText("missing"), "");
}

TEST(MemoryKeyValueStoreTest, BehavesLikeTheFileStore) {
    MemoryKeyValueStore store;
    EXPECT_EQ(store.GetString("save", "fb"), "fb");
    store.SetString("save", "x");
    store.SetInt("abcopyed", 4);
    EXPECT_TRUE(store.HasKey("save"));
    EXPECT_EQ(store.GetString("save"), "x");
    EXPECT_EQ(store.GetInt("abcopyed"), 4);
    EXPECT_EQ(store.GetInt("save", -1), -1);
    EXPECT_EQ(store.GetString("abcopyed", "fb"), "fb");
    // The two sets count one each; reads add nothing.
    EXPECT_EQ(store.WriteCount(), 2);
}

}  // namespace
}  // namespace engine
