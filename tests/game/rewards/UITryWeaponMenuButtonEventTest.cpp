/*
 * Plays the offer to try a locked weapon through its three endings: lent for an ad, declined, and
 * an ad that pays nothing. PrepareOffer takes the win screen to the try-out panel; each test then
 * calls one of the panel's handlers and reads the save, the panel switch and the visible panel.
 */
#include <gtest/gtest.h>

#include "game/rewards/UITryWeaponMenuButtonEvent.h"
#include "game/screens/UISucceedMenu.h"
#include "tests/game/rewards/WeaponWorld.h"

namespace tw::testing {
namespace {

UITryWeaponMenuButtonEvent& TryPanel(WeaponWorld& w) {
    return *w.Panel(UITool::TryWeaponMenuPanel)->GetComponent<UITryWeaponMenuButtonEvent>();
}

// The win screen prepares an offer, and the try-out panel shows.
int PrepareOffer(WeaponWorld& w) {
    auto* win = w.Panel(UITool::SucceedMenuPanel)->GetComponent<UISucceedMenu>();
    // The counter is put at the interval before the switch, so the offer is due on this very win.
    win->currentNum = win->IntervalNum;
    win->SwitchTryWeaponMenu();
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::TryWeaponMenuPanel, UIAnEnum::nll);
    w.Step();
    return TryPanel(w).OfferedWeapon();
}

TEST(UITryWeaponMenuButtonEventTest, AnAdLendsTheOfferedWeaponAndAQuitGivesTheOwnOneBack) {
    WeaponWorld w;
    w.player().weapons.push_back(3);
    // Weapon 3 is owned and in hand, so giving it back cannot be confused with a fall back to the
    // starting weapon 1.
    w.save().SetWeaponEquiped(3);
    const int offered = PrepareOffer(w);
    ASSERT_GT(offered, 0);
    EXPECT_FALSE(w.save().IsWeaponUnlocked(offered));
    TryPanel(w).TryWeaponEvent();
    w.Run(3.5);
    EXPECT_EQ(w.save().GetWeaponEquiped(), offered);
    EXPECT_TRUE(w.ps->isTryOutWeapon);
    EXPECT_EQ(w.ps->currentEquipWeapon, 3);
    EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));
    EXPECT_FALSE(w.save().IsWeaponUnlocked(offered)) << "lent, not given";
    w.rt.Quit();
    // A second manager on the same store reads what the quit left there, not the running game's
    // memory.
    SaveManager next(&w.store);
    EXPECT_EQ(next.GetWeaponEquiped(), 3);
}

TEST(UITryWeaponMenuButtonEventTest, NoThanksPlaysOnWithTheOwnWeaponAndTheNextOfferIsDrawnAfresh) {
    WeaponWorld w;
    const int offered = PrepareOffer(w);
    ASSERT_GT(offered, 0);
    TryPanel(w).GoBackGameMenu();
    w.Step();
    EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));
    EXPECT_EQ(w.save().GetWeaponEquiped(), 1);
    EXPECT_FALSE(w.ps->isTryOutWeapon);
    // A declined offer's list does not pile up under the next one.
    auto* win = w.Panel(UITool::SucceedMenuPanel)->GetComponent<UISucceedMenu>();
    const std::size_t once = win->lockList.size();
    win->SwitchTryWeaponMenu();
    EXPECT_EQ(win->lockList.size(), once);
}

TEST(UITryWeaponMenuButtonEventTest, AnAdThatNeverPaysLendsNothing) {
    WeaponWorld w("none");
    PrepareOffer(w);
    TryPanel(w).TryWeaponEvent();
    // Longer than the 3-second ad, so a late reward would still be caught.
    w.Run(4);
    EXPECT_EQ(w.save().GetWeaponEquiped(), 1);
    EXPECT_FALSE(w.ps->isTryOutWeapon);
    EXPECT_TRUE(w.Shown(UITool::TryWeaponMenuPanel));
}

}  // namespace
}  // namespace tw::testing
