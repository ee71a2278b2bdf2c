#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/TimeIntercept.h"
#include "game/rewards/LotteryPrizeTable.h"
#include "tests/game/rewards/WheelWorld.h"

namespace tw::testing {
namespace {

LotteryPrize Row(int id, int type, int quantity, int four, int three, int troop) {
    return {id, type, quantity, four, three, troop};
}

TEST(LotteryPrizeTableTest, SpinsFollowTheWeightsAndTheSecondNeverRepeatsTheFirst) {
    struct Case {
        const char* name;
        std::vector<int> four, three;
        bool weaponLeft;
        std::vector<double> firstShare;  // per troop 1-4
    };
    const Case cases[] = {
        {"plain", {40, 10, 30, 20}, {25, 25, 25, 25}, true, {0.4, 0.1, 0.3, 0.2}},
        {"zero weight", {0, 50, 50, 0}, {10, 0, 30, 60}, true, {0, 0.5, 0.5, 0}},
        {"no weapon left", {40, 10, 30, 20}, {25, 25, 25, 25}, false, {0.5, 0.125, 0.375, 0}},
    };
    constexpr int kSpins = 40000;
    for (const Case& c : cases) {
        std::vector<LotteryPrize> rows;
        for (int t = 1; t <= 4; ++t)
            rows.push_back(Row(t, t == 4 ? LotteryPrize::kWeapon : LotteryPrize::kCoins, 10 * t,
                               c.four[t - 1], c.three[t - 1], t));
        engine::Random rng(17);
        LotteryPrizeTable table;
        std::map<int, int> first;
        std::map<int, std::map<int, int>> second;  // first troop → second troop → count
        for (int i = 0; i < kSpins; ++i) {
            table.Build(rows, rng, c.weaponLeft);
            const int k = table.DrawFirst(rng);
            ++first[k];
            table.BuildThree(k);
            const int j = table.DrawSecond(rng);
            ASSERT_NE(j, k) << c.name;
            ++second[k][j];
        }
        for (int t = 1; t <= 4; ++t)
            EXPECT_NEAR(first[t] / double(kSpins), c.firstShare[t - 1], 0.01) << c.name << " " << t;
        // The second spin shares out the other three troops by three_weight.
        for (auto& [k, seconds] : second) {
            int sum = 0, weights = 0;
            for (auto& [j, n] : seconds) sum += n;
            for (int j = 1; j <= 4; ++j)
                if (j != k && (j != 4 || c.weaponLeft)) weights += c.three[j - 1];
            for (int j = 1; j <= 4; ++j) {
                const bool can = j != k && (j != 4 || c.weaponLeft);
                const double want = can && weights ? c.three[j - 1] / double(weights) : 0;
                EXPECT_NEAR(seconds[j] / double(sum), want, 0.03) << c.name << " " << k << "→" << j;
            }
        }
    }
}

TEST(LotteryPrizeTableTest, ATroopOfAlternativesKeepsOneRowPerVisit) {
    const std::vector<LotteryPrize> rows = {
        Row(1, 1, 100, 40, 40, 1), Row(2, 1, 150, 10, 10, 1), Row(3, 2, 5, 20, 25, 2),
        Row(4, 1, 50, 35, 35, 3),  Row(5, 3, 0, 5, 5, 4),
    };
    engine::Random rng(3);
    LotteryPrizeTable table;
    std::set<int> shown;
    for (int i = 0; i < 200; ++i) {
        table.Build(rows, rng, true);
        ASSERT_EQ(table.troopDic[1].size(), 1u);
        shown.insert(table.First(1)->quantity);
        // The row chosen for the visit is the troop's only row: its weights count.
        EXPECT_EQ(std::count(table.fourWeightSum.begin(), table.fourWeightSum.end(), 1),
                  table.First(1)->quantity == 100 ? 40 : 10);
    }
    EXPECT_EQ(shown, (std::set<int>{100, 150}));
    EXPECT_EQ(table.currencyTroops, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table.weaponTroop, 4);
}

TEST(LotteryPrizeTableTest, SpinAnglesKeepTenWholeTurns) {
    for (int k = 1; k <= 4; ++k)
        for (float r : {4.f, 45.f, 86.f}) {
            const float a = LotteryPrizeTable::FirstSpinAngle(k, r);
            EXPECT_FLOAT_EQ(a - 3600.f, k * 90.f - 135.f + r);
        }
    EXPECT_FLOAT_EQ(LotteryPrizeTable::SecondSpinAngle(120, 3), 360 - 120 + 3 + 3600);
}

// Both wheels, on the shipped scene: every spin comes to rest with the pointer inside the
// segment it paid for, at least 4° (first spin) or 3° (second spin) from its edges.
TEST(LotteryWheelTest, EverySpinStopsInsideTheWonSegment) {
    for (const std::string& panel : {UITool::DailyLotteryMenuPanel, UITool::JuiceLotteryMenuPanel})
        for (int seed = 1; seed <= 6; ++seed) {
            WheelWorld w;
            w.rt.Rand().Seed(static_cast<std::uint64_t>(seed));
            LotteryWheel* wheel = panel == UITool::DailyLotteryMenuPanel
                                      ? static_cast<LotteryWheel*>(w.OpenDaily())
                                      : static_cast<LotteryWheel*>(w.OpenJuice());
            ASSERT_NE(wheel, nullptr);
            // No weapon prize here: a weapon ends the visit before a second spin.
            for (auto& [troop, rows] : wheel->table.troopDic)
                if (troop == wheel->table.weaponTroop) rows.front().four_weight = 0;
            wheel->table.fourWeightSum.erase(
                std::remove(wheel->table.fourWeightSum.begin(), wheel->table.fourWeightSum.end(),
                            wheel->table.weaponTroop),
                wheel->table.fourWeightSum.end());
            const int coinsBefore = w.save().GetCoin(), diamondsBefore = w.save().GetDiamond();
            wheel->SpinButtonEvent();
            const int first = wheel->number;
            engine::GameObject* segment = wheel->awardObjDic[first].Get();
            ASSERT_NE(segment, nullptr) << panel << " seed " << seed;
            w.Run(3.9);
            EXPECT_TRUE(wheel->table.threeWeightSum.size() > 0);
            w.Run(0.15);
            EXPECT_GE(w.PointerInside(panel, *segment), 4 - 0.01f) << panel << " seed " << seed;
            // It paid the amount on its label.
            const int shown =
                std::stoi(segment->GetChild(0)->Find("Text")->GetComponent<engine::Text>()->text);
            const bool coins =
                segment->GetChild(0)->GetComponent<engine::UIImage>()->sprite == "coin";
            EXPECT_EQ(w.save().GetCoin() - coinsBefore, coins ? shown : 0) << panel;
            EXPECT_EQ(w.save().GetDiamond() - diamondsBefore, coins ? 0 : shown) << panel;

            w.Run(2);  // the won segment leaves, the rest spread into thirds, the offer shows
            EXPECT_TRUE(w.PartShown(panel, "SpinButtonThree")) << panel;
            EXPECT_TRUE(w.PartShown(panel, "CloseButton")) << panel;
            wheel->ThreeSpinButtonEvent();
            w.Run(3.3);  // the test ad plays to its end and pays
            const int second = wheel->number;
            EXPECT_NE(second, first) << panel << " seed " << seed;
            engine::GameObject* again = wheel->awardObjDic[second].Get();
            ASSERT_NE(again, nullptr);
            EXPECT_NEAR(again->GetComponent<engine::UIImage>()->fillAmount, 1 / 3.f, 0.01f);
            w.Run(4.1);
            EXPECT_GE(w.PointerInside(panel, *again), 3 - 0.01f) << panel << " seed " << seed;
            if (wheel->isAwardWeapon) {  // a weapon waits on its card
                EXPECT_TRUE(w.PartShown(panel, "GetWeaponImage")) << panel;
                wheel->GoBackLottery();
            }
            w.Run(2.5);  // a currency prize closes the wheel by itself
            EXPECT_FALSE(w.Shown(panel)) << panel;
            EXPECT_TRUE(w.Shown(panel == UITool::DailyLotteryMenuPanel ? UITool::MainMenuPanel
                                                                       : UITool::GameMenuPanel))
                << panel;
        }
}

// Plays a currency prize on an open wheel and waits for the spin-again offer.
void SpinForCoins(WheelWorld& w, LotteryWheel& wheel) {
    wheel.table.fourWeightSum = {wheel.table.currencyTroops.front()};
    wheel.SpinButtonEvent();
    w.Run(6.5);
}

bool Pressable(WheelWorld& w, const char* path) {
    engine::GameObject* go = w.WheelPart(UITool::DailyLotteryMenuPanel, path);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    return b && go->ActiveInHierarchy() && b->IsInteractable();
}

std::string CountdownText(WheelWorld& w) {
    return w.WheelPart(UITool::DailyLotteryMenuPanel, "SpinButton/Countdown/Text")
        ->GetComponent<engine::Text>()
        ->text;
}

int Shows(WheelWorld& w, const std::string& place) {
    int n = 0;
    for (const auto& call : w.bridge->ShowCalls()) n += call.place == place ? 1 : 0;
    return n;
}

TEST(DailyLotteryTest, OneFreeSpinADayWithTheTimeToTheNextOnTheButton) {
    WheelWorld w;
    DailyLottery* wheel = w.OpenDaily();
    EXPECT_TRUE(Pressable(w, "SpinButton"));
    EXPECT_TRUE(w.PartShown(UITool::DailyLotteryMenuPanel, "SpinButton/Normal"));
    EXPECT_FALSE(w.PartShown(UITool::DailyLotteryMenuPanel, "SpinButton/Countdown"));
    EXPECT_FALSE(w.PartShown(UITool::DailyLotteryMenuPanel, "VideoSpinButton"));
    SpinForCoins(w, *wheel);
    EXPECT_FALSE(w.ps->TI->isDailyFreeLottery);
    wheel->ColseButtonEvent();  // after a free spin the close shows the interstitial
    EXPECT_EQ(Shows(w, "ins7"), 1);
    w.Run(5);
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));

    // The same day: no free spin, the time to the next one counts down, the video offer shows.
    w.AdvanceHours(2);
    w.OpenDaily();
    w.Run(1.05);
    EXPECT_FALSE(Pressable(w, "SpinButton"));
    EXPECT_TRUE(w.PartShown(UITool::DailyLotteryMenuPanel, "SpinButton/Countdown"));
    EXPECT_FALSE(w.PartShown(UITool::DailyLotteryMenuPanel, "SpinButton/Normal"));
    EXPECT_TRUE(w.PartShown(UITool::DailyLotteryMenuPanel, "VideoSpinButton"));
    EXPECT_EQ(CountdownText(w).substr(0, 7), "21:59:5");
    wheel->SpinButtonEvent();
    EXPECT_EQ(wheel->currentCount, 0);
    EXPECT_FALSE(wheel->Tweener.IsActive());

    // The day runs out while the wheel is open: the spin is free again and the time stops at 0.
    w.AdvanceHours(22);
    w.ps->DailyFreeLotteryCD = 0.5f;
    w.Run(1.5);
    EXPECT_TRUE(w.ps->TI->isDailyFreeLottery);
    EXPECT_TRUE(Pressable(w, "SpinButton"));
    EXPECT_EQ(CountdownText(w), "00:00:00");
}

TEST(DailyLotteryTest, AFirstSpinBoughtWithAnAdShowsNoInterstitialOnClose) {
    WheelWorld w;
    w.player().last_freeLottery_date = TimeIntercept::FormatDateTime(
        engine::Platform::GetClock().NowLocal());  // today's free spin is used
    DailyLottery* wheel = w.OpenDaily();
    ASSERT_TRUE(Pressable(w, "VideoSpinButton"));
    wheel->table.fourWeightSum = {wheel->table.currencyTroops.front()};
    wheel->OnClickVideoSpinNow();
    w.Run(3.3);
    EXPECT_TRUE(wheel->skipAd);
    EXPECT_TRUE(wheel->Tweener.IsActive());
    w.Run(6.5);
    ASSERT_TRUE(w.PartShown(UITool::DailyLotteryMenuPanel, "CloseButton"));
    wheel->ColseButtonEvent();
    EXPECT_EQ(Shows(w, "ins7"), 0);
}

TEST(DailyLotteryTest, CountdownReadsHoursMinutesSecondsAndNeverGoesBelowZero) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},    {-5, "00:00:00"},       {59.9f, "00:00:59"},
                 {3600, "01:00:00"}, {86399.5f, "23:59:59"}, {90061, "25:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(DailyLottery::Countdown(c.seconds), c.text) << c.seconds;
}

// A weapon won in the first spin is the one the weapon segment showed: it is unlocked, shown
// with equip and back, and no second spin is offered; equip wears it and leaves the wheel.
TEST(LotteryWheelTest, AWeaponPrizeUnlocksTheWeaponShownAndEndsTheVisit) {
    for (const std::string& panel :
         {UITool::DailyLotteryMenuPanel, UITool::JuiceLotteryMenuPanel}) {
        WheelWorld w;
        const bool daily = panel == UITool::DailyLotteryMenuPanel;
        LotteryWheel* wheel = daily ? static_cast<LotteryWheel*>(w.OpenDaily())
                                    : static_cast<LotteryWheel*>(w.OpenJuice());
        ASSERT_TRUE(wheel->weaponConfig.has_value()) << panel;
        const WeaponConfig offered = *wheel->weaponConfig;
        // The daily wheel offers the sheet before the juice sheet, the juice wheel the juice one.
        EXPECT_EQ(offered.type, daily ? 3 : 4) << panel;
        const std::string shownOnWheel = w.WheelPart(panel, "Dial/DialImage1/PinkImage/Image")
                                             ->GetComponent<engine::UIImage>()
                                             ->sprite;
        EXPECT_EQ(shownOnWheel, offered.image + "_l");
        EXPECT_FALSE(w.save().IsWeaponUnlocked(offered.id));
        wheel->table.fourWeightSum = {wheel->table.weaponTroop};
        wheel->SpinButtonEvent();
        w.Run(4.1);
        EXPECT_TRUE(w.save().IsWeaponUnlocked(offered.id)) << panel;
        EXPECT_TRUE(w.PartShown(panel, "GetWeaponImage")) << panel;
        EXPECT_EQ(w.WheelPart(panel, "GetWeaponImage/WeaponImage")
                      ->GetComponent<engine::UIImage>()
                      ->sprite,
                  offered.image + "_l");
        w.Run(3);
        EXPECT_FALSE(w.PartShown(panel, "SpinButtonThree")) << panel;
        wheel->EquipWeapon();
        EXPECT_EQ(w.player().weaponequiped.GetValue(), offered.id) << panel;
        w.Run(1);
        EXPECT_FALSE(w.Shown(panel)) << panel;
        EXPECT_TRUE(w.Shown(daily ? UITool::MainMenuPanel : UITool::GameMenuPanel)) << panel;
    }
}

}  // namespace
}  // namespace tw::testing
