/*
 * Checks how the currency panel's numbers follow the saved balance and how its reward icons are
 * reused. The balance tests change coins or diamonds through the SaveManager, run the menu world
 * for a stretch of time and read the digits back from the panel's two input fields. A change on a
 * visible panel first waits for a second; then a small one is written in one go and a big one
 * rolls. The lengths of the runs are therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/ui/InputField.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UITool.h"
#include "tests/game/screens/MenuWorld.h"

namespace tw::testing {
namespace {

struct GoldWorld : MenuWorld {
    UIGoldPanel* gold = nullptr;
    GoldWorld() { gold = Panel("GoldPanel")->GetComponent<UIGoldPanel>(); }
    // atoi gives 0 for an empty field too, so a reading of 0 does not prove that a 0 was written.
    int Coins() { return std::atoi(gold->coinInputField->GetText().c_str()); }
    int Diamonds() { return std::atoi(gold->diamondInputField->GetText().c_str()); }
    SaveManager& save() { return *Global::Singleton().saveManager; }
};

TEST(UIGoldPanelTest, ASmallChangeIsWrittenAfterTheWaitWithoutSteps) {
    GoldWorld w;
    w.save().ChangeDiamond(1);
    w.Run(0.9);
    EXPECT_EQ(w.Diamonds(), 0);
    w.Run(0.15);
    EXPECT_EQ(w.Diamonds(), 1);
}

TEST(UIGoldPanelTest, ABigChangeRollsOneUnitAtATimeNeverFasterThanAFrame) {
    GoldWorld w;
    w.save().ChangeCoin(100, "test");
    w.Run(1.5);
    // One unit a frame: 100 units need 100 frames after the second's wait.
    EXPECT_NEAR(w.Coins(), 30, 2);
    // Now 2.7 seconds have passed, 1.7 of them after the wait: about 102 frames at 60 a second,
    // just enough for 100 units.
    w.Run(1.2);
    EXPECT_EQ(w.Coins(), 100);
    // A new change restarts from the number shown.
    w.save().ChangeCoin(-40, "test");
    w.Run(0.5);
    EXPECT_EQ(w.Coins(), 100);
    w.Run(2.0);
    EXPECT_EQ(w.Coins(), 60);
}

TEST(UIGoldPanelTest, HiddenPanelsDoNotRollAndShowTheBalanceWhenBack) {
    GoldWorld w;
    w.GiveScreen(UITool::SettingMenuPanel);
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::SettingMenuPanel, UIAnEnum::nll);
    EXPECT_FALSE(w.Shown("GoldPanel"));
    w.save().ChangeCoin(30, "test");
    w.save().ChangeDiamond(4);
    w.ps->PanelSwitch(UITool::SettingMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
    // No frame has run since the panel came back, so the numbers must be written during the switch
    // itself.
    EXPECT_EQ(w.Coins(), 30);
    EXPECT_EQ(w.Diamonds(), 4);
}

// Rewards in play make no objects: the icons that fly in are made when the panel starts and
// kept for the next flight; a flight larger than that makes the rest, kept afterwards too.
TEST(UIGoldPanelTest, FlightIconsAreKeptForTheNextFlight) {
    struct Case {
        bool coins;
        int count;
    };
    for (const Case c : {Case{true, 5}, Case{false, 3}, Case{true, UIGoldPanel::kCoinIcons + 6}}) {
        GoldWorld w;
        w.Run(0.1);
        const int kept = w.gold->IdleIcons(c.coins);
        ASSERT_EQ(kept, c.coins ? UIGoldPanel::kCoinIcons : UIGoldPanel::kDiamondIcons);
        engine::GameObject& panel = w.gold->gameObject();
        auto shown = [&panel] {
            int n = 0;
            for (int i = 0; i < panel.ChildCount(); ++i)
                if (panel.GetChild(i)->ActiveSelf()) ++n;
            return n;
        };
        const int children = panel.ChildCount(), shownBefore = shown();
        const engine::Vector3 from{0, -2, 0};
        if (c.coins)
            w.gold->CoinProdution1(c.count, from);
        else
            w.gold->DiamondProdution1(c.count, from);
        // The third case asks for six icons more than are kept: none stay idle, six children are
        // added, and after landing the idle count is kept + 6.
        EXPECT_EQ(w.gold->IdleIcons(c.coins), std::max(0, kept - c.count));
        EXPECT_EQ(shown(), shownBefore + c.count);
        w.Run(3);
        EXPECT_EQ(shown(), shownBefore) << "every icon landed and was put away";
        EXPECT_EQ(w.gold->IdleIcons(c.coins), std::max(kept, c.count));
        EXPECT_EQ(panel.ChildCount(), children + std::max(0, c.count - kept));
    }
}

}  // namespace
}  // namespace tw::testing
