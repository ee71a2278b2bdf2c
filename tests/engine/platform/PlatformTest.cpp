/*
 * Exercises the process-wide services behind Platform: the quiet defaults, the replacement of a
 * single service, the shared Tick and the desktop set that keeps its data in a folder. Since the
 * services are global, the fixture resets them around each test. The desktop test works in a
 * temporary folder and installs twice, to show that stored values come back from disk.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/Files.h"
#include "engine/platform/FixedClock.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/TestAdBridge.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;

class PlatformTest : public ::testing::Test {
  protected:
    // Reset here as well as in TearDown, so a test does not depend on what ran earlier in the same
    // process.
    void SetUp() override { Platform::ResetToDefaults(); }
    void TearDown() override { Platform::ResetToDefaults(); }
};

TEST_F(PlatformTest, QuietDefaultsWorkWithoutSetUp) {
    Platform::Store().SetString("save", "x");
    EXPECT_EQ(Platform::Store().GetString("save"), "x");
    EXPECT_EQ(Platform::GetClock().NowUtcMillis(), FixedClock::kDefaultUtcMillis);
    EXPECT_EQ(Platform::Device().SystemLanguage(), "en-US");
    EXPECT_TRUE(Platform::Device().IsNetworkReachable());
    EXPECT_TRUE(Platform::Ads().IsVideoReady());
    Platform::Analytics().Event("FirstOpenGame");
    // The cast is to a reference, so it throws std::bad_cast, and the test fails, if the default
    // is not the recording kind.
    EXPECT_EQ(dynamic_cast<RecordingAnalytics&>(Platform::Analytics()).Count("FirstOpenGame"), 1);
    Platform::Haptics().LightImpact();
    EXPECT_EQ(dynamic_cast<RecordingHaptics&>(Platform::Haptics()).LightImpactCount(), 1);
    EXPECT_TRUE(Platform::Url().Open("market://details?id=x"));
    EXPECT_EQ(Platform::Http().PendingCount(), 0);
    // The stand-in folder is named after the program and this process.
    EXPECT_NE(Platform::Folders().UserDataDir().find(AppIdentity::Get().folder + "-" +
                                                     std::to_string(::getpid())),
              std::string::npos);

    // A second reset must bring an empty store, not hand back the one that holds "save".
    Platform::ResetToDefaults();
    EXPECT_FALSE(Platform::Store().HasKey("save"));
}

TEST_F(PlatformTest, SettersReplaceOneService) {
    auto clock = std::make_unique<FixedClock>(5000, 3600);
    // Taken before the move, since the unique_ptr is empty afterwards. It lets the test advance
    // the clock that Platform now owns.
    FixedClock* raw = clock.get();
    Platform::SetClock(std::move(clock));
    EXPECT_EQ(&Platform::GetClock(), raw);
    raw->AdvanceMillis(1000);
    // 5000 ms plus 1000 ms is 6 s. The offset of 3600 s makes the local time 01:00:06, so the hour
    // is 1.
    EXPECT_EQ(Platform::GetClock().NowUtcSeconds(), 6);
    EXPECT_EQ(Platform::GetClock().NowLocal().hour, 1);
}

TEST_F(PlatformTest, TickDrivesHttpAndAds) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.File("lang.json"), "{}"));
    // A file URL lets the request finish from disk, without a network.
    auto request = Platform::Http().Get(HttpClient::FileUrl(dir.File("lang.json")));
    std::vector<std::string> messages;
    Platform::Ads().SetReceiver([&](const std::string& method, const std::string& arg) {
        messages.push_back(method + " " + arg);
    });
    Platform::Ads().ShowAd(4, "rev4", 0, 0);
    // One step of 10 seconds outlasts the whole ad, so its start, reward and close messages all
    // arrive from this single call, in that order.
    Platform::Tick(10);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Body(), "{}");
    EXPECT_EQ(messages, (std::vector<std::string>{"AdStatusListen 4#1", "OnVideoAdReward 4#1#rev4",
                                                  "AdStatusListen 4#2"}));
}

TEST_F(PlatformTest, InstallDesktopUsesTheDataFolder) {
    TempDir dir;
    LogCapture log;
    Platform::InstallDesktop(dir.File("data"));
    EXPECT_EQ(Platform::Folders().UserDataDir(), dir.File("data"));
    Platform::Store().SetInt("abcopyed", 1);
    Platform::Store().Flush();  // the desktop store writes behind
    EXPECT_TRUE(Files::Exists(dir.File("data/prefs.json")));
    // Analytics and notifications are looked for on disk straight after the call, with no flush as
    // the store has.
    Platform::Analytics().Event("FirstOpenGame");
    EXPECT_TRUE(Files::Exists(dir.File("data/analytics.jsonl")));
    Platform::Notifications().Send(60, "t", "x", 1, 0.3f, 0.15f, "bell");
    EXPECT_TRUE(Files::Exists(dir.File("data/notifications.json")));
    // A later time than the fixed default shows that the stopped clock was replaced.
    EXPECT_GT(Platform::GetClock().NowUtcMillis(), FixedClock::kDefaultUtcMillis);
    EXPECT_TRUE(Platform::Ads().IsVideoReady());
    // Dropping the first set before installing again on the same folder means the value read below
    // must come from the file.
    Platform::ResetToDefaults();

    Platform::InstallDesktop(dir.File("data"));
    EXPECT_EQ(Platform::Store().GetInt("abcopyed"), 1);
}

}  // namespace
}  // namespace engine
