/*
 * Plays the screens that follow a level: the offer to continue, the coin account, the success
 * screen with its juice box, and the coin and diamond flights. Each test builds its own
 * ResultsWorld, calls the button handlers directly instead of tapping, and moves time on with Run.
 * It then reads the event counts, the visible panels and the save record. Many checks sit just
 * before and just after a delay, so a changed countdown, ad or fade length shifts the times used
 * here.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/screens/UIContinuedLifeMenuButtonEvent.h"
#include "game/screens/UIGoldAccountMenu.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UISucceedMenu.h"
#include "game/screens/UITool.h"
#include "tests/game/screens/ResultsWorld.h"

namespace tw::testing {
namespace {

using E = EVENT_TYPE;

// Looks the component up afresh on each call. The result is null when the panel is not found, and
// callers dereference it unchecked.
UIContinuedLifeMenuButtonEvent* Offer(ResultsWorld& w) {
    return w.On<UIContinuedLifeMenuButtonEvent>(UITool::ContinuedLifeMenuPanel);
}

// A missing face and a hidden one both give false, so the tests check the two faces as a pair: one
// must show while the other does not. The panel itself must be visible too, because the check
// covers the object's parents.
bool FaceShown(ResultsWorld& w, const char* face) {
    auto* go = w.Panel(UITool::ContinuedLifeMenuPanel)->Find(std::string("ContinueButton/") + face);
    return go && go->ActiveInHierarchy();
}

// Five images at one second each plus the half second make 5.5 s, so nothing has happened at 5.4 s
// and the event has come by 5.6 s.
TEST(ContinueOfferTest, TheCountdownGivesUpOnceAfterItsImagesAndHalfASecond) {
    ResultsWorld w;
    w.Open(UITool::ContinuedLifeMenuPanel);
    ASSERT_EQ(Offer(w)->CDImages.size(), 5u);
    w.Run(5.4);
    EXPECT_EQ(w.events->counts[E::OnGameGiveUp], 0);
    w.Run(0.2);
    EXPECT_EQ((*w.events)[E::OnGameGiveUp], 1);
    // The event carries the name of the panel that gave up.
    EXPECT_EQ(w.events->last[E::OnGameGiveUp].AsText(), UITool::ContinuedLifeMenuPanel);
    // The piggy bank moves on to the defeat screen through a fade.
    w.Run(0.5);
    EXPECT_TRUE(w.Shown(UITool::DefeatedMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::ContinuedLifeMenuPanel));
    // Six seconds is longer than a whole countdown, so one that had started again would show up as
    // a second event.
    w.Run(6);
    EXPECT_EQ((*w.events)[E::OnGameGiveUp], 1);
}

TEST(ContinueOfferTest, GivingUpByHandIsNotFollowedByTheCountdown) {
    ResultsWorld w;
    w.Open(UITool::ContinuedLifeMenuPanel);
    w.Run(2.5);
    // About three seconds of the countdown are left here. The eight seconds below outlast both
    // that rest and a full new countdown, so a count of one means it was stopped. The panel goes
    // at once, with no frame run in between.
    Offer(w)->RefuseLifeButtonEvent();
    EXPECT_FALSE(w.Shown(UITool::ContinuedLifeMenuPanel));
    w.Run(8);
    EXPECT_EQ((*w.events)[E::OnGameGiveUp], 1);
    EXPECT_TRUE(w.Shown(UITool::DefeatedMenuPanel));
}

TEST(ContinueOfferTest, AContinueByAdHoldsTheCountdownAndResumesPlay) {
    ResultsWorld w;
    w.Open(UITool::ContinuedLifeMenuPanel);
    // Leaves about 1.5 s of the countdown, half the length of the 3-second ad. Without the hold,
    // the offer would give up while the ad is still playing.
    w.Run(4);
    Offer(w)->ReceiveLifeButtonEvent();
    EXPECT_TRUE(Offer(w)->IsPaused());
    ASSERT_TRUE(w.bridge->IsShowing());
    EXPECT_EQ(w.bridge->ShowingPlace(), "rev3");
    EXPECT_EQ(w.bridge->ShowingKind(), 4);
    // The ad outlasts what was left of the countdown, which waits for it.
    w.Run(3.05);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 1);
    EXPECT_EQ((*w.events)[E::OnGameContinue], 0);  // 0.1 s later
    w.Run(0.15);
    EXPECT_EQ((*w.events)[E::OnGameContinue], 1);
    w.Run(0.4);
    EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::ContinuedLifeMenuPanel));
    // Longer than the rest of the countdown, so it must not wake up again once play has continued.
    w.Run(6);
    EXPECT_EQ((*w.events)[E::OnGameGiveUp], 0);
    EXPECT_EQ((*w.events)[E::OnGameContinue], 1);
}

TEST(ContinueOfferTest, AnAdClosedEarlyGrantsNothingAndTheCountdownGoesOn) {
    ResultsWorld w;
    w.Open(UITool::ContinuedLifeMenuPanel);
    w.Run(1);
    Offer(w)->ReceiveLifeButtonEvent();
    w.Run(1);
    w.bridge->CloseEarly();
    w.Run(0.2);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 0);
    EXPECT_EQ((*w.events)[E::OnRewardAdClosed], 1);
    EXPECT_FALSE(Offer(w)->IsPaused());
    // Tells a resumed countdown from a restarted one. One second ran before the ad, and 0.2 + 4.5
    // s run after it closes, 5.7 s in all and past the 5.5 s limit. A countdown begun anew at the
    // close would have reached only 4.7 s and given nothing up yet.
    w.Run(4.5);
    EXPECT_EQ((*w.events)[E::OnGameContinue], 0);
    EXPECT_EQ((*w.events)[E::OnGameGiveUp], 1);
}

// With no video to play, the countdown must not be held, so it still gives up 5.5 s after opening,
// within the 5.6 s run here.
TEST(ContinueOfferTest, WithoutAVideoThePressOnlyShowsTheNotice) {
    ResultsWorld w("none");
    w.Open(UITool::ContinuedLifeMenuPanel);
    Offer(w)->ReceiveLifeButtonEvent();
    EXPECT_FALSE(Offer(w)->IsPaused());
    EXPECT_TRUE(w.bridge->ShowCalls().empty());
    w.Run(5.6);
    EXPECT_EQ((*w.events)[E::OnGameGiveUp], 1);
}

// The interstitial raises the same OnRewardAdFinish as a rewarded ad, as the count below shows.
// The offer must therefore react only to an ad that it asked for itself.
TEST(ContinueOfferTest, AnInterstitialEndingDuringTheOfferIsNoContinue) {
    ResultsWorld w;
    w.player().level.SetValue(5);
    Global::Singleton().adManager->ShowInterstitialAd("ins1");
    w.Open(UITool::ContinuedLifeMenuPanel);
    w.Run(3.2);
    EXPECT_EQ((*w.events)[E::OnRewardAdFinish], 1);
    // Well past the 0.1 s that separates a reward from its continue, yet only 3.7 s into the
    // offer, so the countdown has not interfered.
    w.Run(0.5);
    EXPECT_EQ((*w.events)[E::OnGameContinue], 0);
}

// Follows the free continue through its cycle: available at first, used up by the press, absent at
// the second offer of the same level, and back once the success screen has been shown.
TEST(ContinueOfferTest, AVipPlayerGetsOneFreeContinuePerLevel) {
    ResultsWorld w;
    w.ps->isVip = true;
    w.Open(UITool::ContinuedLifeMenuPanel);
    EXPECT_TRUE(FaceShown(w, "VIP"));
    EXPECT_FALSE(FaceShown(w, "Ordinary"));
    Offer(w)->VipReceiveLiftBtnEvent();
    w.Run(0.6);
    EXPECT_EQ((*w.events)[E::OnGameContinue], 1);
    // The second failure of the level offers the ad.
    w.ps->PanelSwitch(UITool::GameMenuPanel, UITool::ContinuedLifeMenuPanel, UIAnEnum::nll);
    w.Step();
    EXPECT_FALSE(FaceShown(w, "VIP"));
    EXPECT_TRUE(FaceShown(w, "Ordinary"));
    // A won level brings it back.
    w.ps->PanelSwitch(UITool::ContinuedLifeMenuPanel, UITool::SucceedMenuPanel, UIAnEnum::nll);
    w.Step();
    w.ps->PanelSwitch(UITool::SucceedMenuPanel, UITool::ContinuedLifeMenuPanel, UIAnEnum::nll);
    w.Step();
    EXPECT_TRUE(FaceShown(w, "VIP"));
}

TEST(ContinueOfferTest, APlayerWithoutVipKeepsTheAdFace) {
    ResultsWorld w;
    w.Open(UITool::ContinuedLifeMenuPanel);
    EXPECT_FALSE(FaceShown(w, "VIP"));
    EXPECT_TRUE(FaceShown(w, "Ordinary"));
}

struct AccountCase {
    const char* name;
    bool byAd;
    int expected;  // coins added for 7 collected
};

class CoinAccountTest : public ::testing::TestWithParam<AccountCase> {};

TEST_P(CoinAccountTest, PaysOnceThenTheLevelStarts) {
    const AccountCase c = GetParam();
    ResultsWorld w;
    w.ps->coinCountGoldLevel = 7;
    // The checks compare differences, so the balance the world starts with does not matter.
    const int before = w.save().GetCoin();
    w.Open(UITool::GoldAccountMenuPanel);
    auto* account = w.On<UIGoldAccountMenu>(UITool::GoldAccountMenuPanel);
    EXPECT_EQ(account->coinText->text, "+ 7");
    w.Run(2.1);
    if (c.byAd) {
        account->TripleBtnEvent();
        // Covers the 3-second ad and the handling of its reward.
        w.Run(3.2);
    } else {
        account->NoThankBtnEvent();
    }
    // A second press, or a reward arriving late, pays nothing more.
    account->NoThankBtnEvent();
    EventManager::TriggerEvent(E::OnRewardAdFinish);
    w.Run(0.2);
    EXPECT_EQ(w.save().GetCoin() - before, c.expected);
    w.Run(1.8);
    EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));
    EXPECT_EQ(w.save().GetCoin() - before, c.expected);
}

// The suffix names the case. With 7 coins collected, declining adds 7 and the ad brings the total
// added to 14, not 14 on top of 7.
INSTANTIATE_TEST_SUITE_P(Rewards, CoinAccountTest,
                         ::testing::Values(AccountCase{"declined", false, 7},
                                           AccountCase{"ad", true, 14}),
                         [](const auto& p) { return std::string(p.param.name); });

struct BoxCase {
    int juices;
    const char* next;
};

class JuiceBoxTest : public ::testing::TestWithParam<BoxCase> {};

// The saved level is already the next one, so 4 reads as "Level 3", the level just won. Four
// juices make a full box, which leads to the wheel and is emptied; with one or three, play goes on
// and the juices stay.
TEST_P(JuiceBoxTest, NextLeadsOnByHowFullTheBoxIs) {
    const BoxCase c = GetParam();
    ResultsWorld w;
    w.player().juices.clear();
    for (int i = 0; i < c.juices; ++i) w.player().juices.push_back(1 + i);
    w.player().level.SetValue(4);
    w.Open(UITool::SucceedMenuPanel);
    auto* menu = w.On<UISucceedMenu>(UITool::SucceedMenuPanel);
    EXPECT_EQ(menu->levelText->text, "Level 3");
    EXPECT_EQ(menu->isJuiceCount, c.juices == 4);
    w.Run(1.5);
    menu->NextButtonEvent();
    w.Run(1);
    EXPECT_TRUE(w.Shown(c.next));
    EXPECT_FALSE(w.Shown(UITool::SucceedMenuPanel));
    EXPECT_EQ(w.player().juices.size(), c.juices == 4 ? 0u : static_cast<size_t>(c.juices));
}

// The Box prefix makes these run as Box/JuiceBoxTest, apart from the plain tests that use the same
// suite name.
INSTANTIATE_TEST_SUITE_P(Box, JuiceBoxTest,
                         ::testing::Values(BoxCase{1, "GameMenuPanel"}, BoxCase{3, "GameMenuPanel"},
                                           BoxCase{4, "JuiceLotteryMenuPanel"}),
                         [](const auto& p) { return "juices" + std::to_string(p.param.juices); });

// A full box is spent only by a juice wheel that really opens: without one, the juices stay
// in the record and play goes on.
TEST(JuiceBoxTest, AFullBoxIsKeptWhenTheWheelCannotOpen) {
    ResultsWorld w;
    engine::GameObject* wheel = w.Panel(UITool::JuiceLotteryMenuPanel);
    // Removing child 0 moves the next one into its place. Counting down from the first total ends
    // the loop even if a child were to stay.
    for (int n = wheel->ChildCount(); n > 0 && wheel->ChildCount(); --n)
        w.rt.DestroyImmediate(wheel->GetChild(0));
    ASSERT_EQ(wheel->ChildCount(), 0);
    w.player().juices = {1, 2, 3, 4};
    w.Open(UITool::SucceedMenuPanel);
    w.Run(1.5);
    w.On<UISucceedMenu>(UITool::SucceedMenuPanel)->NextButtonEvent();
    w.Run(1);
    EXPECT_FALSE(w.Shown(UITool::JuiceLotteryMenuPanel));
    EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));
    EXPECT_EQ(w.player().juices, (std::vector<int>{1, 2, 3, 4}));
}

// The first showing marks three slots. The second has one juice, so slots 1 and 2 must be switched
// off again and not merely left alone.
TEST(JuiceBoxTest, TheFirstSuccessAfterAnEmptyBoxFillsOnlySlotZero) {
    ResultsWorld w;
    w.player().juices = {1, 2, 3};
    w.Open(UITool::SucceedMenuPanel);
    // Open leaves from the main menu, so the test returns there before opening the screen a second
    // time.
    w.ps->PanelSwitch(UITool::SucceedMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
    w.player().juices = {4};
    w.Open(UITool::SucceedMenuPanel);
    auto* menu = w.On<UISucceedMenu>(UITool::SucceedMenuPanel);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* marker = menu->imageList[i]->GetChild(0);
        EXPECT_EQ(marker->ActiveSelf(), i == 0) << "slot " << i;
    }
}

// The icons can be fewer than the amount: 100 coins fly as 10 icons, while 12 diamonds by the
// quick method fly as 12.
struct FlyCase {
    bool coins;
    bool quick;
    int count;
    int icons;
};

class FlyInTest : public ::testing::TestWithParam<FlyCase> {};

TEST_P(FlyInTest, IconsFlyToThePanelAndAreGoneOnArrival) {
    const FlyCase c = GetParam();
    ResultsWorld w;
    engine::GameObject* gold = w.Panel("GoldPanel");
    auto* panel = gold->GetComponent<UIGoldPanel>();
    // Icons are kept for the next flight: shown while they fly, hidden when they arrive.
    auto shown = [gold] {
        int n = 0;
        for (int i = 0; i < gold->ChildCount(); ++i)
            if (gold->GetChild(i)->ActiveSelf()) ++n;
        return n;
    };
    // The panel has children of its own, so the icons are counted as the rise over this number.
    const int before = shown();
    const engine::Vector3 from{0, -3, 0};
    if (c.coins && c.quick) panel->CoinProdution1(c.count, from);
    if (c.coins && !c.quick) panel->CoinProdution(c.count, from);
    if (!c.coins && c.quick) panel->DiamondProdution1(c.count, from);
    if (!c.coins && !c.quick) panel->DiamondProdution(c.count, from);
    // No frame has run yet, so even icons that start late must be active from the call on.
    EXPECT_EQ(shown() - before, c.icons);
    // Slowest: a delay of up to (n - 1) / n s, 0.2 s of growth and 0.9 s of flight.
    w.Run(2.2);
    EXPECT_EQ(shown(), before);
}

INSTANTIATE_TEST_SUITE_P(Rewards, FlyInTest,
                         ::testing::Values(FlyCase{true, false, 100, 10},
                                           FlyCase{false, false, 2, 2}, FlyCase{true, true, 3, 3},
                                           FlyCase{false, true, 12, 12}),
                         [](const auto& p) {
                             // Gives names such as coins100 and diamonds_quick12. GoogleTest needs
                             // them unique and made of letters, digits and underscores.
                             return std::string(p.param.coins ? "coins" : "diamonds") +
                                    (p.param.quick ? "_quick" : "") + std::to_string(p.param.count);
                         });

}  // namespace
}  // namespace tw::testing
