#include <gtest/gtest.h>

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
    EXPECT_EQ(w.Coins(), 30);
    EXPECT_EQ(w.Diamonds(), 4);
}

}  // namespace
}  // namespace tw::testing
