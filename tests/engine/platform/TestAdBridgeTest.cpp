/*
 * Plays ads on TestAdBridge with time supplied by the test and compares the messages its receiver
 * gets. ShowAd and CloseEarly only change state or queue; delivery happens inside Tick, so each
 * test makes its calls, ticks and then looks. The fixture joins method and argument into one
 * string, which lets a single list comparison check content and order together.
 */
#include "engine/platform/TestAdBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class TestAdBridgeTest : public ::testing::Test {
  protected:
    TestAdBridgeTest() {
        bridge.SetReceiver([this](const std::string& method, const std::string& arg) {
            received.push_back(method + " " + arg);
        });
    }
    // Ads load in this mode and a video lasts 2 seconds, the length that the Tick steps below are
    // measured against.
    TestAdBridge bridge{"ready", 2.0};
    std::vector<std::string> received;
};

TEST_F(TestAdBridgeTest, RewardedVideoCompletesAfterItsTime) {
    bridge.InitSdk();
    EXPECT_EQ(bridge.InitCount(), 1);
    EXPECT_TRUE(bridge.IsVideoReady());
    bridge.ShowAd(4, "rev3", 0, 0);
    EXPECT_TRUE(received.empty());  // nothing outside Tick
    EXPECT_TRUE(bridge.IsShowing());
    bridge.Tick(0.5);
    EXPECT_EQ(received, std::vector<std::string>{"AdStatusListen 4#1"});
    // The first step counts too: 0.5 + 1.0 leaves 0.5 of the 2 seconds, and no message is due in
    // between.
    bridge.Tick(1.0);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_DOUBLE_EQ(bridge.RemainingSeconds(), 0.5);
    // Passes the end by 0.1 s. The reward must come before the closing message.
    bridge.Tick(0.6);
    EXPECT_EQ(received, (std::vector<std::string>{"AdStatusListen 4#1", "OnVideoAdReward 4#1#rev3",
                                                  "AdStatusListen 4#2"}));
    EXPECT_FALSE(bridge.IsShowing());
    ASSERT_EQ(bridge.ShowCalls().size(), 1u);
    EXPECT_EQ(bridge.ShowCalls()[0].place, "rev3");
}

TEST_F(TestAdBridgeTest, ClosingEarlyGivesNoReward) {
    bridge.ShowAd(4, "rev1", 0, 0);
    bridge.Tick(0.1);
    // The outcome is reported by the next Tick, with 4 where a finished video has 1.
    bridge.CloseEarly();
    bridge.Tick(0.1);
    EXPECT_EQ(received, (std::vector<std::string>{"AdStatusListen 4#1", "OnVideoAdReward 4#4#rev1",
                                                  "AdStatusListen 4#4"}));
    // Going past the video's full length shows that a closed ad cannot still pay out.
    bridge.Tick(5);
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(TestAdBridgeTest, NoneModeFailsToLoad) {
    bridge.SetMode("none");
    EXPECT_FALSE(bridge.IsVideoReady());
    // The ad never starts, yet the caller still hears of the failure through both messages at the
    // next Tick.
    bridge.ShowAd(3, "ins1", 0, 0);
    EXPECT_FALSE(bridge.IsShowing());
    bridge.Tick(0.1);
    EXPECT_EQ(received,
              (std::vector<std::string>{"AdStatusListen 3#6", "OnVideoAdReward 3#6#ins1"}));
}

TEST_F(TestAdBridgeTest, SecondAdWhilePlayingIsRefused) {
    bridge.ShowAd(4, "rev2", 0, 0);
    bridge.ShowAd(3, "ins5", 0, 0);
    // The refusal is delivered after the first ad's start and before its reward. The first ad runs
    // on undisturbed.
    bridge.Tick(3);
    EXPECT_EQ(received,
              (std::vector<std::string>{"AdStatusListen 4#1", "OnVideoAdReward 3#2#ins5",
                                        "OnVideoAdReward 4#1#rev2", "AdStatusListen 4#2"}));
}

TEST_F(TestAdBridgeTest, HandlerMayStartTheNextAd) {
    bridge.SetReceiver([this](const std::string& method, const std::string& arg) {
        received.push_back(method + " " + arg);
        // Calls ShowAd while Tick is still delivering. The finished ad must no longer count as
        // playing here, or the new one would be refused.
        if (method == "OnVideoAdReward" && arg == "4#1#rev6") bridge.ShowAd(3, "ins1", 0, 0);
    });
    bridge.ShowAd(4, "rev6", 0, 0);
    bridge.Tick(2);
    // All three messages belong to the first ad; the new ad's start is held for the next Tick.
    EXPECT_EQ(received.size(), 3u);
    EXPECT_TRUE(bridge.IsShowing());
    // No time needs to pass for the waiting start message to go out.
    bridge.Tick(0);
    EXPECT_EQ(received.back(), "AdStatusListen 3#1");
}

}  // namespace
}  // namespace engine
