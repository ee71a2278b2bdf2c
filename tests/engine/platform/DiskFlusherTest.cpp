#include "engine/platform/DiskFlusher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/engine/platform/LogCapture.h"

namespace {

using engine::DiskFlusher;

// What the flusher flushed, in order; the first flush can be held until released, so that
// the queue fills behind it.
struct Recorder {
    std::mutex mutex;
    std::vector<std::pair<std::string, bool>> flushed;
    bool hold = false, holding = false;
    std::string failing = "(nothing fails)";
};
Recorder* g_recorder = nullptr;

bool Record(const char* path, bool folder) {
    Recorder& r = *g_recorder;
    for (;;) {
        {
            std::lock_guard lock(r.mutex);
            if (!r.hold) {
                r.flushed.emplace_back(path, folder);
                return r.failing != path;
            }
            r.holding = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct DiskFlusherTest : ::testing::Test {
    Recorder recorder;
    void SetUp() override { g_recorder = &recorder; }
    void TearDown() override { g_recorder = nullptr; }
    void Hold(bool on) {
        std::lock_guard lock(recorder.mutex);
        recorder.hold = on;
    }
    // Waits until the worker sits in its first, held flush.
    void WaitUntilHolding() {
        for (int i = 0; i < 5000; ++i) {
            {
                std::lock_guard lock(recorder.mutex);
                if (recorder.holding) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "the worker never started flushing";
    }
    std::vector<std::pair<std::string, bool>> Flushed() {
        std::lock_guard lock(recorder.mutex);
        return recorder.flushed;
    }
};

using Flushes = std::vector<std::pair<std::string, bool>>;

TEST_F(DiskFlusherTest, AFileIsFlushedAndThenItsFolder) {
    DiskFlusher flusher(Record);
    flusher.Later("/data/user/store");
    flusher.Later("name-without-folder");
    EXPECT_TRUE(flusher.Flush());
    EXPECT_EQ(Flushed(), (Flushes{{"/data/user/store", false},
                                  {"/data/user", true},
                                  {"name-without-folder", false},
                                  {"", true}}));
}

TEST_F(DiskFlusherTest, WritesWaitingTogetherShareAFlushAndNoFolderGoesBeforeItsFile) {
    DiskFlusher flusher(Record);
    Hold(true);
    flusher.Later("/d/a");  // the worker takes it and waits
    WaitUntilHolding();
    flusher.Later("/d/b");
    flusher.Later("/d/a");  // a again: a new copy since the flush under way began
    flusher.Later("/d/b");  // waiting already, and so is its folder, last in the queue
    flusher.Later("/d/a");
    Hold(false);
    EXPECT_TRUE(flusher.Flush());
    EXPECT_EQ(Flushed(), (Flushes{{"/d/a", false},
                                  {"/d", true},
                                  {"/d/b", false},
                                  {"/d", true},
                                  {"/d/a", false},
                                  {"/d", true}}));
}

TEST_F(DiskFlusherTest, AFullQueueOrALongPathIsFlushedByTheCaller) {
    DiskFlusher flusher(Record);
    Hold(true);
    flusher.Later("/d/first");
    WaitUntilHolding();
    // The first file's folder waits in one slot; each file and the folder after it take two.
    for (std::size_t i = 0; i + 1 < DiskFlusher::kSlots / 2; ++i)
        flusher.Later("/d/f" + std::to_string(i));
    const std::string longPath = "/d/" + std::string(DiskFlusher::kLongestPath, 'x');
    std::thread caller([&] {
        flusher.Later("/d/overflow");
        flusher.Later(longPath);
    });
    // The caller flushes /d/overflow itself, which waits for the held flush like any other.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Hold(false);
    caller.join();
    EXPECT_TRUE(flusher.Flush());
    const auto flushed = Flushed();
    int overflow = 0;
    for (const auto& f : flushed) overflow += f.first == "/d/overflow";
    EXPECT_EQ(overflow, 1);
    int whole = 0;
    for (const auto& f : flushed) whole += f.first == longPath;
    EXPECT_EQ(whole, 1) << "a path longer than a slot is flushed whole, by the caller";
    // Nothing flushed twice: the first file and its folder, the queue, overflow and the long
    // path with their folders.
    EXPECT_EQ(flushed.size(), 2 + (DiskFlusher::kSlots - 2) + 2 + 2);
}

TEST_F(DiskFlusherTest, AFailedFlushIsLoggedAndReportedOnce) {
    recorder.failing = "/d/broken";
    engine::testing::LogCapture log;
    DiskFlusher flusher(Record);
    flusher.Later("/d/broken");
    flusher.Later("/d/fine");
    EXPECT_FALSE(flusher.Flush());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Files: cannot flush /d/broken to the disk");
    flusher.Later("/d/fine");
    EXPECT_TRUE(flusher.Flush());
}

TEST(DiskFlusherFilesTest, AFileRemovedBeforeItsFlushIsNoFailure) {
    engine::testing::LogCapture log;
    DiskFlusher flusher;
    flusher.Later("/tmp/no-such-folder-of-tangy-whirl/store");
    EXPECT_TRUE(flusher.Flush());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DiskFlusherTest, WhatIsQueuedWhenTheFlusherEndsIsStillFlushed) {
    Hold(true);
    {
        DiskFlusher flusher(Record);
        flusher.Later("/d/a");
        WaitUntilHolding();
        flusher.Later("/d/b");
        Hold(false);
    }
    EXPECT_EQ(Flushed(), (Flushes{{"/d/a", false}, {"/d", true}, {"/d/b", false}, {"/d", true}}));
}

}  // namespace
