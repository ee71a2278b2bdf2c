/*
 * Drives the main menu mostly through taps on a simulated screen and checks which of them start
 * play, open another screen or do nothing. The outcome is read from counted game events, recorded
 * analytics and the visibility of panels. Other tests cover the logo's resting place, the
 * countdown to the free lottery, and what is refreshed when the menu is shown again. Each test
 * builds its own MenuWorld, so event counts start afresh, and it runs some frames before reading
 * whatever the menu updates over time.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/TimeIntercept.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "game/screens/UITool.h"
#include "tests/game/screens/MenuWorld.h"

namespace tw::testing {
namespace {

constexpr const char* kMenu = "Canvas/BasePanel/Panel/MainMenuPanel";

TEST(UIMainMenuTest, TapOnTheFreeAreaStartsPlay) {
    MenuWorld w;
    w.Run(0.5);
    // Waiting alone must not start play; only then does the count of 1 below belong to the tap.
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameStart), 0);
    w.TapReference(540, 1100);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameStart), 1);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnMainMenuDisable), 1);
    EXPECT_FALSE(w.Shown(UITool::MainMenuPanel));
    EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));
    // The HUD keeps the level label and the currency panel; the menu backdrop is gone.
    EXPECT_TRUE(w.Shown("UILevel"));
    EXPECT_TRUE(w.Shown("GoldPanel"));
    EXPECT_TRUE(w.ps->BackGround1->ActiveSelf());
    EXPECT_FALSE(w.ps->BackGround2->ActiveSelf());
    EXPECT_EQ(w.analytics.Count("FirstPlayGame"), 1);
    EXPECT_EQ(w.player().firstPlayGame, 1);
}

TEST(UIMainMenuTest, TapOnAButtonDoesNotStartPlay) {
    MenuWorld w;
    // A switch to a panel without children is refused, so these targets need a screen before their
    // buttons can open them.
    for (const std::string* later :
         {&UITool::AchimentMenuPanel, &UITool::SettingMenuPanel, &UITool::WeaponBarMenuPanel})
        w.GiveScreen(*later);
    w.Run(0.5);
    for (const char* button :
         {"AchievementButton", "SettingButton", "ClickButtonPlane/WeaponButton",
          "ClickButtonPlane/DailyLottery", "GiftButton"}) {
        // The previous button left another panel open. The menu is brought back and the other
        // panels are turned off, so that nothing lies over the next button; the currency panel and
        // the level label stay on, as they belong to the menu's normal look.
        w.ps->PanelSwitch("", UITool::MainMenuPanel, UIAnEnum::nll);
        for (auto& [name, panel] : w.ps->menuPanel)
            if (name != UITool::MainMenuPanel && name != "GoldPanel" && name != "UILevel" && panel)
                panel->SetActive(false);
        w.Step();
        w.TapScreen(w.ScreenOf(std::string(kMenu) + "/" + button));
        w.Run(0.1);
        EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameStart), 0) << button;
        EXPECT_FALSE(w.Shown(UITool::MainMenuPanel)) << button << " opened its screen";
    }
    EXPECT_EQ(w.analytics.Count("Button_Main_Achievement"), 1);
    EXPECT_EQ(w.analytics.Count("Button_Main_Weapon"), 1);
    EXPECT_EQ(w.analytics.Count("Button_Main_Gift"), 1);
    // The loop hides the other panels before each tap, so this panel was opened by the last
    // button, GiftButton.
    EXPECT_TRUE(w.Shown(UITool::SingInMenuPanel));
    EXPECT_FALSE(w.ps->isFirstOpenSinginMenu);
}

TEST(UIMainMenuTest, TapOnACounterOrTheJuiceBoxDoesNotStartPlay) {
    for (const char* part :
         {"Canvas/BasePanel/Panel/GoldPanel/Coin", "Canvas/BasePanel/Panel/GoldPanel/Diamond",
          "Canvas/BasePanel/Panel/MainMenuPanel/JuiceBox",
          "Canvas/BasePanel/Panel/UILevel/Plate"}) {
        // A new world for each part keeps a failure at one from changing the count or the open
        // panel for the next.
        MenuWorld w;
        w.Run(0.5);
        ASSERT_NE(w.rt.Find(part), nullptr) << part;
        w.TapScreen(w.ScreenOf(part));
        w.Run(0.1);
        EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameStart), 0) << part;
        EXPECT_TRUE(w.Shown(UITool::MainMenuPanel)) << part;
    }
}

TEST(UIMainMenuTest, TheLogoComesToRestWhereTheLayoutPutsItOnEveryScreenShape) {
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
        MenuWorld w(width, height);
        engine::GameObject* logo = w.rt.Find(std::string(kMenu) + "/Panel/logo");
        ASSERT_NE(logo, nullptr);
        // The logo is given a second to come to rest before its position is read.
        w.Run(1.0);
        auto* rect = logo->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{0, -580})) << width;
        // Its top edge sits below the level bar, in the upper part of the screen.
        engine::Vector2 at = w.ScreenOf(std::string(kMenu) + "/Panel/logo");
        EXPECT_NEAR(at.x, width / 2.f, 1) << width;
        // The limit is 768 pixels on the 1920 high screen and 819.2 on the 2048 high one.
        EXPECT_LT(at.y, height * 0.4f) << width;
    }
}

TEST(UIMainMenuTest, NoTapStartsPlayWhileAFadeBlocksInput) {
    MenuWorld w;
    w.ps->PanelSwitch(UITool::SettingMenuPanel, UITool::MainMenuPanel, UIAnEnum::fade);
    // One frame into the fade is still within its first half, while input is blocked. The menu
    // itself is already visible, so only the block can keep this tap from starting play.
    w.Step();
    w.TapReference(540, 1100);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameStart), 0);
}

TEST(UIMainMenuTest, CountdownSplitsTheSecondsLeft) {
    MenuWorld w;
    auto* menu = w.Find(kMenu)->GetComponent<UIMainMenuButtonEvent>();
    // The flag must be off here, because with a free spin waiting the remaining time reads as zero
    // whatever the countdown holds.
    w.ps->TI->isDailyFreeLottery = false;
    struct Case {
        float cd;
        int h, m, s;
        const char* text;
    };
    // Fractions are cut off, not rounded: 3725.9 seconds give 1 hour, leaving 125.9, then 2
    // minutes, leaving 5.9, which shows as 5.
    for (const Case& c :
         {Case{3600 + 120 + 5.9f, 1, 2, 5, "01:02:05"}, Case{59.9f, 0, 0, 59, "00:00:59"},
          Case{86399.5f, 23, 59, 59, "23:59:59"}, Case{0.4f, 0, 0, 0, "00:00:00"}}) {
        w.ps->DailyFreeLotteryCD = c.cd;
        menu->TimeRemaining();
        EXPECT_EQ(menu->hour, c.h) << c.cd;
        EXPECT_EQ(menu->minute, c.m) << c.cd;
        EXPECT_EQ(menu->secound, c.s) << c.cd;
        engine::Text label;
        menu->ShowDialyTime(label, 0);
        EXPECT_EQ(label.text, c.text);
    }
    // A free spin reads as no time left at all.
    w.ps->TI->isDailyFreeLottery = true;
    w.ps->DailyFreeLotteryCD = 500;
    menu->TimeRemaining();
    // Were the 500 seconds split, they would give 8 minutes and 20 seconds, a sum of 28.
    EXPECT_EQ(menu->hour + menu->minute + menu->secound, 0);
}

TEST(UIMainMenuTest, ShowingTheMenuFillsTheJuiceBoxAndSaysItIsBack) {
    MenuWorld w;
    w.Run(0.3);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnExitToMenu), 1);
    // The juices change while the menu is already open; leaving and coming back makes the menu
    // read them again.
    w.player().juices = {1, 2, 3};
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    w.ps->PanelSwitch(UITool::GameMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
    w.Run(0.3);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnExitToMenu), 2);
    EXPECT_EQ(w.Find(std::string(kMenu) + "/JuiceBox/Count")->GetComponent<engine::Text>()->text,
              "3/4");
}

TEST(UIMainMenuTest, WeaponDotWaitsForTheSecondVisit) {
    MenuWorld w;
    // The new weapon is there from the start, so the second visit is what makes the difference
    // between the two dot checks.
    w.player().newEquipWeapons = {7};
    w.Run(0.3);
    auto* dot = w.Find(std::string(kMenu) + "/ClickButtonPlane/WeaponButton/DotImage");
    EXPECT_FALSE(dot->ActiveSelf());
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    w.ps->PanelSwitch(UITool::GameMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
    w.Run(0.3);
    EXPECT_TRUE(dot->ActiveSelf());
}

}  // namespace
}  // namespace tw::testing
