/*
 * Tests when ads may be shown and what the answers from the ad bridge lead to. Requests go through
 * the global ad manager; the tests count the show calls that reach the bridge and the reward and
 * closed events that come back. Answers are text messages holding kind, status and place with #
 * between them, passed in directly or produced by the test ad overlay as frames run. Interstitials
 * are also held back by player level, by VIP status and by a block measured in real time.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"
#include "tests/game/screens/ResultsWorld.h"

namespace tw::testing {
namespace {

using E = EVENT_TYPE;

// The manager is dereferenced without a check, so a test builds its ResultsWorld before the first
// call.
AnotherAdManager& Ads() {
    return *Global::Singleton().adManager;
}

// Counts the requests that reached the bridge, not the calls to ShowInterstitialAd, so a request
// held back by the pacing does not show up here.
int Interstitials(ResultsWorld& w) {
    int n = 0;
    for (const auto& call : w.bridge->ShowCalls()) n += call.kind == 3 ? 1 : 0;
    return n;
}

// Real seconds that no game time follows, as while the game is paused.
void RealSeconds(ResultsWorld& w, double seconds) {
    // Each step passes 0 seconds of game time and 0.1 of real time. Adding 0.5 rounds to the
    // nearest step: 19.5 seconds give 195 steps.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) w.rt.Step(0.0, 0.1);
}

TEST(InterstitialPacingTest, OneAdPerThirtyRealSecondsFromLevelThree) {
    ResultsWorld w;
    w.player().level.SetValue(5);
    Ads().ShowInterstitialAd("ins1");
    EXPECT_EQ(Interstitials(w), 1);
    w.Run(10);
    Ads().ShowInterstitialAd("ins2");
    EXPECT_EQ(Interstitials(w), 1);
    // The block runs on real time: game time standing still does not hold it.
    RealSeconds(w, 19.5);
    // 10 + 19.5 is 29.5 seconds since the ad, still inside the block; one more second makes 30.5
    // and ends it. The 10 seconds of normal running count as real time as well.
    Ads().ShowInterstitialAd("ins3");
    EXPECT_EQ(Interstitials(w), 1);
    RealSeconds(w, 1);
    Ads().ShowInterstitialAd("ins3");
    EXPECT_EQ(Interstitials(w), 2);
}

// One request for a place: the player's level, whether the request skips the pacing, and how many
// ads the first try should show.
struct PlaceCase {
    const char* place;
    int level;
    bool skipsPacing;
    int shown;
};

class InterstitialPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(InterstitialPlaceTest, EarlyLevelsShowOnlyPlacesThatSkipThePacing) {
    const PlaceCase c = GetParam();
    ResultsWorld w;
    w.player().level.SetValue(c.level);
    Ads().ShowInterstitialAd(c.place, c.skipsPacing);
    EXPECT_EQ(Interstitials(w), c.shown);
    // Places that skip the test show even while blocked, and block again.
    Ads().ShowInterstitialAd(c.place, c.skipsPacing);
    // The second request follows at once. A place that skips the pacing goes from 1 to 2, while
    // ins2 at level 3 stays at 1.
    EXPECT_EQ(Interstitials(w), c.skipsPacing ? 2 * c.shown : c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Places, InterstitialPlaceTest,
    ::testing::Values(PlaceCase{"ins1", 2, false, 0}, PlaceCase{"ins5", 2, true, 1},
                      PlaceCase{"ins6", 1, true, 1}, PlaceCase{"ins2", 3, false, 1}),
    [](const auto& p) {
        // Test names may hold only letters, digits and underscores, and they must differ within
        // the suite, so place and level are joined.
        return std::string(p.param.place) + "_level" + std::to_string(p.param.level);
    });

TEST(InterstitialPacingTest, VipPlayersSeeNone) {
    ResultsWorld w;
    w.player().level.SetValue(9);
    w.ps->isVip = true;
    // Both other conditions are met here, a high level and a skipped pacing, so VIP status alone
    // holds the ad back.
    Ads().ShowInterstitialAd("ins9", true);
    EXPECT_EQ(Interstitials(w), 0);
}

struct MessageCase {
    const char* data;
    int rewards;
};

class RewardMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(RewardMessageTest, OnlyASuccessfulVideoOrInterstitialRaisesTheReward) {
    const MessageCase c = GetParam();
    ResultsWorld w;
    // No ad was requested, so the showing state is set by hand before the message arrives.
    Ads().mIsShowingAd = true;
    Ads().OnVideoAdReward(c.data);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], c.rewards) << c.data;
}

// Kinds 3 and 4 with status 1 earn the reward. The rest have another status, too few fields, a
// number with letters in it, or another kind; even 1x is not read as 1. Tests are named by index
// because the messages contain #.
INSTANTIATE_TEST_SUITE_P(Messages, RewardMessageTest,
                         ::testing::Values(MessageCase{"4#1#rev3", 1}, MessageCase{"3#1#ins1", 1},
                                           MessageCase{"4#4#rev3", 0}, MessageCase{"4#2#rev3", 0},
                                           MessageCase{"4#1", 0}, MessageCase{"", 0},
                                           MessageCase{"4", 0}, MessageCase{"x#1#rev3", 0},
                                           MessageCase{"4#one#rev3", 0},
                                           MessageCase{"4#1x#rev3", 0}, MessageCase{"9#1#rev3", 0},
                                           MessageCase{"1#1#banner", 0},
                                           MessageCase{"5#1#native", 0}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(RewardMessageTest, AnyStatusOfAVideoEndsTheShowingAndCallsItsCallback) {
    ResultsWorld w;
    std::vector<std::pair<int, int>> calls;
    Ads().ShowAds(
        4, "rev9", [&](int kind, int status) { calls.emplace_back(kind, status); }, 0, 0);
    EXPECT_TRUE(Ads().mIsShowingAd);
    // A second request with a callback while one plays fails at once.
    Ads().ShowAds(
        4, "rev10", [&](int kind, int status) { calls.emplace_back(kind, status); }, 0, 0);
    ASSERT_EQ(calls.size(), 1u);
    // The refused request gets status 2 inside the ShowAds call itself, and the first ad goes on
    // showing.
    EXPECT_EQ(calls[0], std::make_pair(4, 2));
    Ads().OnVideoAdReward("4#4#rev9");
    EXPECT_FALSE(Ads().mIsShowingAd);
    ASSERT_EQ(calls.size(), 2u);
    // The message reaches the first callback only; the refused one is not called a second time.
    EXPECT_EQ(calls[1], std::make_pair(4, 4));
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 0);
}

TEST(RewardMessageTest, TheBridgeReachesTheManagerThroughTheFrame) {
    ResultsWorld w;
    Ads().ShowRewardedAd("rev4");
    EXPECT_EQ(Ads().ad_origin, "rev4");
    // The test ad pays out after 3 seconds: nothing at 2.9, the reward by 3.1, and the overlay is
    // gone two frames later.
    w.Run(2.9);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 0);
    EXPECT_NE(w.rt.Find("Canvas/TestAdOverlay"), nullptr);
    w.Run(0.2);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 1);
    w.Step(2);
    EXPECT_EQ(w.rt.Find("Canvas/TestAdOverlay"), nullptr);
}

TEST(RewardMessageTest, ClosingTheTestAdEarlyGrantsNothing) {
    ResultsWorld w;
    Ads().ShowRewardedAd("rev6");
    w.Run(1);
    engine::GameObject* close = w.rt.Find("Canvas/TestAdOverlay/CloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Press();
    w.Step(2);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 0);
    EXPECT_EQ((*w.events)[E::OnRewardAdClosed], 1);
    EXPECT_FALSE(Ads().mIsShowingAd);
    EXPECT_EQ(w.rt.Find("Canvas/TestAdOverlay"), nullptr);
    // Runs past the moment at which the full ad would have paid, to show that closing it also
    // cancelled the later reward.
    w.Run(3);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 0);
}

TEST(AdAvailabilityTest, NoVideoMeansNoRequest) {
    ResultsWorld w("none");
    EXPECT_FALSE(Ads().CheckAdAvailable());
    // Asking whether an ad is available must not itself request one.
    EXPECT_TRUE(w.bridge->ShowCalls().empty());
}

TEST(AdAvailabilityTest, AReadyVideoPassesTheCheck) {
    ResultsWorld w;
    EXPECT_TRUE(Ads().CheckAdAvailable());
    EXPECT_TRUE(Ads().IsRewardedAdAvailable());
}

}  // namespace
}  // namespace tw::testing
