/*
 * Checks what one press of the back key does in each state a player can be in. The first test
 * walks a table: each case prepares a new WheelWorld, calls UIBackKey::GoBack once, and compares
 * its result and the panel left on top. The second sends real key names through the input module,
 * which covers the way from key to action.
 */
#include "game/screens/UIBackKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "tests/game/rewards/WheelWorld.h"

namespace tw::testing {
namespace {

// The result of GoBack and the panel on top are checked separately, since the key can act without
// changing the panel: in play it opens the pause hint over the same HUD.
struct BackCase {
    const char* name;
    std::function<void(WheelWorld&)> setUp;
    bool acts;                   // the key did something
    std::string shown;           // the panel on top a moment later
    const char* part = nullptr;  // and this part of it is showing ("" none)
};

// Switches without a fade and runs one frame, so the panel is up when the setup returns.
void Show(WheelWorld& w, const std::string& panel) {
    w.ps->PanelSwitch(UITool::MainMenuPanel, panel, UIAnEnum::nll);
    w.Step();
}

// One step back from every kind of panel: its own back or close button where it has one, the
// recorded link where it was opened on top of another, the main menu for what the main menu
// opened; nothing on the main menu, during a spin, before the juice wheel's free spin, on the
// success screen or during a fade.
TEST(UIBackKeyTest, GoesOneStepBackFromEveryKindOfPanel) {
    const BackCase cases[] = {
        {"main menu", [](WheelWorld&) {}, false, UITool::MainMenuPanel},
        {"sign-in",
         [](WheelWorld& w) {
             w.ps->isFirstOpenSinginMenu = false;
             Show(w, UITool::SingInMenuPanel);
         },
         true, UITool::MainMenuPanel},
        {"daily wheel", [](WheelWorld& w) { w.OpenDaily(); }, true, UITool::MainMenuPanel},
        {"daily wheel spinning",
         [](WheelWorld& w) {
             w.OpenDaily()->SpinButtonEvent();
             // Stops in the middle of the spin; the finished daily spin further down is given five
             // seconds.
             w.Run(1);
         },
         false, UITool::DailyLotteryMenuPanel},
        {"juice wheel before its free spin", [](WheelWorld& w) { w.OpenJuice(); }, false,
         UITool::JuiceLotteryMenuPanel},
        {"juice wheel offering a second spin",
         [](WheelWorld& w) {
             UIJuiceLotteryMenu* wheel = w.OpenJuice();
             // The table is altered before the spin so that the outcome does not depend on chance.
             // The 6.5 s then let the wheel stop and make its offer.
             for (auto& [troop, rows] : wheel->table.troopDic) rows.front().four_weight = 0;
             wheel->table.fourWeightSum = {1};
             wheel->SpinButtonEvent();
             w.Run(6.5);
         },
         true, UITool::GameMenuPanel},
        {"weapon prize",
         [](WheelWorld& w) {
             DailyLottery* wheel = w.OpenDaily();
             // Leaves the weapon troop as the only entry to draw, so the spin ends on the weapon
             // prize.
             wheel->table.fourWeightSum = {wheel->table.weaponTroop};
             wheel->SpinButtonEvent();
             w.Run(5);
         },
         true, UITool::MainMenuPanel},
        {"play", [](WheelWorld& w) { Show(w, UITool::GameMenuPanel); }, true, UITool::GameMenuPanel,
         "GoBackHint"},
        {"pause card",
         [](WheelWorld& w) {
             Show(w, UITool::GameMenuPanel);
             // This first press opens the pause card. The one under test must close it, which the
             // empty part name checks.
             UIBackKey::GoBack();
             w.Step();
         },
         true, UITool::GameMenuPanel, ""},
        {"defeat screen",
         [](WheelWorld& w) {
             Show(w, UITool::DefeatedMenuPanel);
             w.Run(2);
         },
         true, UITool::MainMenuPanel},
        {"success screen",
         [](WheelWorld& w) {
             Show(w, UITool::SucceedMenuPanel);
             w.Run(2);
         },
         false, UITool::SucceedMenuPanel},
        {"opened on top of the main menu",
         [](WheelWorld& w) {
             w.GiveScreen(UITool::WeaponBarMenuPanel);
             w.ps->OpenNextMenu(UITool::MainMenuPanel, UITool::WeaponBarMenuPanel);
             w.Step();
         },
         true, UITool::MainMenuPanel},
        {"opened over the defeat screen",
         [](WheelWorld& w) {
             w.GiveScreen(UITool::WeaponBarMenuPanel);
             Show(w, UITool::DefeatedMenuPanel);
             // The way back leads to the defeat screen, not to the main menu where the defeat
             // screen itself would go. This shows that the recorded link takes precedence.
             w.ps->OpenMenu(UITool::DefeatedMenuPanel, UITool::WeaponBarMenuPanel);
             w.Step();
         },
         true, UITool::DefeatedMenuPanel},
        {"during a fade",
         [](WheelWorld& w) {
             // One frame leaves the fade running, so the key is refused. The fade then completes,
             // which is why the sign-in panel is expected on top.
             w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::SingInMenuPanel, UIAnEnum::fade);
             w.Step();
         },
         false, UITool::SingInMenuPanel},
    };
    for (const BackCase& c : cases) {
        // A new world for each case keeps table edits, links and open panels from reaching the
        // next one.
        WheelWorld w;
        c.setUp(w);
        EXPECT_EQ(UIBackKey::GoBack(), c.acts) << c.name;
        // Gives fades and closing panels time to finish before the top panel is read.
        w.Run(1.5);
        engine::GameObject* top = UIBackKey::TopPanel(*w.ps);
        ASSERT_NE(top, nullptr) << c.name;
        EXPECT_EQ(top->name, c.shown) << c.name;
        // A null part checks nothing, a name must be showing, and an empty string means that
        // GoBackHint must be hidden.
        if (c.part && *c.part) {
            EXPECT_TRUE(w.PartShown(c.shown, c.part)) << c.name;
        } else if (c.part) {
            EXPECT_FALSE(w.PartShown(c.shown, "GoBackHint")) << c.name;
        }
    }
}

TEST(UIBackKeyTest, EscapeAndThePhonesBackKeyBothGoBack) {
    for (const char* key : {"escape", "back"}) {
        WheelWorld w;
        w.OpenDaily();
        // The key is held across one frame so that the step sees it go down, then released before
        // time runs on.
        engine::Input::Get().KeyDown(key);
        w.Step();
        engine::Input::Get().KeyUp(key);
        w.Run(1);
        EXPECT_TRUE(w.Shown(UITool::MainMenuPanel)) << key;
        EXPECT_FALSE(w.Shown(UITool::DailyLotteryMenuPanel)) << key;
    }
}

}  // namespace
}  // namespace tw::testing
