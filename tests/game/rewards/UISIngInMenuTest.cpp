/*
 * Plays the seven-day sign-in calendar with a clock the tests can move, checking which day is
 * offered, what it pays and what is saved. SignInWorld starts from a player without sign-ins and
 * opens and closes the panel through the same panel switch each time. The offered day follows from
 * the saved count and the saved date of the last sign-in, so tests either claim day after day or
 * write those two fields before opening. The last test covers the showing at launch, which closes
 * by different rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/frame/EventManager.h"
#include "tests/game/rewards/WheelWorld.h"

namespace tw::testing {
namespace {

// Counts one bus event.
template <EVENT_TYPE E>
struct Heard {
    int count = 0;
    // Listening is tied to this object's address, so the destructor must stop it with the same
    // object and method before the counter goes away.
    Heard() { EventManager::StartListening(E, this, &Heard::On); }
    ~Heard() { EventManager::StopListening(E, this, &Heard::On); }
    void On() { ++count; }
};

// The order matters: day seven gives the first weapon in this list that is still locked, so 24
// comes before 29.
constexpr int kSignInWeapons[] = {24, 29, 31, 20};

struct SignInWorld : WheelWorld {
    SignInWorld() {
        // A player who has never signed in.
        player().isSignin.SetValue(0);
        player().last_signin_date.clear();
        player().total_signin_count = 0;
    }
    UISIngInMenu* Open() {
        // With the flag cleared the panel behaves as if opened from the gift button; the launch
        // showing sets it to true instead.
        ps->isFirstOpenSinginMenu = false;
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::SingInMenuPanel, UIAnEnum::flick);
        Step();
        return On<UISIngInMenu>(UITool::SingInMenuPanel);
    }
    void Close() {
        ps->PanelSwitch(UITool::SingInMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
        Step();
    }
    // Blocks count from 0, so Block(6) is day seven.
    engine::GameObject* Block(int i) {
        return Panel(UITool::SingInMenuPanel)->Find("DailyReward")->GetChild(i);
    }
    // The block marked as today; -1 when none.
    int Today() {
        for (int i = 0; i < UISIngInMenu::kDays; ++i)
            if (Block(i)->Find("TodayText")->ActiveSelf()) return i;
        return -1;
    }
    bool Collected(int i) { return Block(i)->Find("isGetImage")->ActiveSelf(); }
    bool CanCollect() {
        auto* ok = Panel(UITool::SingInMenuPanel)->Find("OKButton")->GetComponent<engine::Button>();
        return ok->IsInteractable();
    }
    // The clock is moved back a day and then restored, so the date is formatted by the menu's own
    // code and matches what the menu compares it with.
    std::string Yesterday() {
        AdvanceHours(-24);
        std::string d = UISIngInMenu::Today();
        AdvanceHours(24);
        return d;
    }
};

TEST(UISIngInMenuTest, ACourseAdvancesDayByDayAndRestartsAfterAMissedDay) {
    SignInWorld w;
    Heard<EVENT_TYPE::OnFirstSignIn> first;
    // Ten seconds before midnight, so the second step crosses into a new date after only 10 s.
    // This shows that calendar days count and not 24 hours elapsed.
    w.SetLocal({2024, 3, 5, 23, 59, 50});
    struct Step {
        double hoursLater;  // before this step
        int today;          // the block offered
        int coins, diamonds;
    };
    // From 5 March the steps fall on 6, 7, 9 and 10 March. The 48 hours skip the 8th, so the
    // course falls back to day 1 on the 9th and goes on from there.
    const Step course[] = {
        {0, 0, 200, 0},           // a new player: day 1
        {10 / 3600.0, 1, 0, 10},  // ten seconds later it is the next day: day 2
        {24, 2, 300, 0},          // day 3
        {48, 0, 200, 0},          // a day missed: day 1 again
        {24, 1, 0, 10},
    };
    for (const Step& s : course) {
        w.AdvanceHours(s.hoursLater);
        UISIngInMenu* menu = w.Open();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(w.Today(), s.today) << "day " << s.today + 1;
        EXPECT_TRUE(w.CanCollect());
        const int coins = w.save().GetCoin(), diamonds = w.save().GetDiamond();
        menu->GetButtonEvent();
        w.Step();
        EXPECT_EQ(w.save().GetCoin() - coins, s.coins) << "day " << s.today + 1;
        EXPECT_EQ(w.save().GetDiamond() - diamonds, s.diamonds) << "day " << s.today + 1;
        // The saved count is the place in the current course and not a lifetime total: after the
        // missed day it is 1 again.
        EXPECT_EQ(w.save().GetTotalSignin(), s.today + 1);
        EXPECT_TRUE(w.save().IsSignin());
        EXPECT_EQ(w.save().GetLastSinginDate(), UISIngInMenu::Today());
        // Once a day: the button is off, the block stays today's and is marked collected.
        menu->GetButtonEvent();
        w.Close();
        w.Open();
        EXPECT_FALSE(w.CanCollect());
        EXPECT_EQ(w.Today(), s.today);
        EXPECT_TRUE(w.Collected(s.today));
        // The coins are compared with the amount before the first claim, so a second payment from
        // the repeated press or the reopened panel would show up.
        EXPECT_EQ(w.save().GetCoin() - coins, s.coins);
        w.Close();
    }
    // Day 1 is claimed twice in this course, yet the first sign-in is announced only once.
    EXPECT_EQ(first.count, 1);
}

// VIP and the ad both triple a plain gift: 200 becomes 600 and 10 becomes 30. Day seven is
// different: the ad adds 100 coins to the weapon, and 20 diamonds replace the weapon when all four
// are owned.
TEST(UISIngInMenuTest, TheDayGiftPaysPlainOrTripledAndDaySevenGivesTheWeapon) {
    struct Case {
        const char* name;
        int day;  // 1-7
        bool vip, byAd, weaponsOwned;
        int coins, diamonds, weapon;
    };
    const Case cases[] = {
        {"day 1 plain", 1, false, false, false, 200, 0, 0},
        {"day 1 VIP", 1, true, false, false, 600, 0, 0},
        {"day 2 ad", 2, false, true, false, 0, 30, 0},
        {"day 5 ad", 5, false, true, false, 1200, 0, 0},
        {"day 7 plain", 7, false, false, false, 0, 0, 24},
        {"day 7 ad", 7, false, true, false, 100, 0, 24},
        {"day 7 none left", 7, false, false, true, 0, 20, 0},
        {"day 7 none left, ad", 7, false, true, true, 100, 20, 0},
    };
    for (const Case& c : cases) {
        SignInWorld w;
        // Day N is offered when N - 1 days are counted and the last sign-in was yesterday. An
        // older date would start the course again at day 1, which itself needs no date.
        w.player().total_signin_count = c.day - 1;
        w.player().last_signin_date = c.day > 1 ? w.Yesterday() : "";
        if (c.weaponsOwned)
            for (int id : kSignInWeapons) w.save().SetWeaponUnlock(id);
        w.ps->isVip = c.vip;
        UISIngInMenu* menu = w.Open();
        EXPECT_EQ(w.Today(), c.day - 1) << c.name;
        const int coins = w.save().GetCoin(), diamonds = w.save().GetDiamond();
        // Read before the claim, so the later check proves that the gift unlocked the weapon and
        // that it was not owned already.
        const bool hadWeapon = w.save().IsWeaponUnlocked(24);
        if (c.byAd) {
            ASSERT_TRUE(w.PartShown(UITool::SingInMenuPanel, "DoubleRewardButton")) << c.name;
            menu->DoubleAwardButtonEvent();
            w.Run(3.5);  // the test ad plays to its end
        } else {
            // A VIP gets the VIP button in place of the OK button, so exactly one of the two is
            // shown.
            EXPECT_EQ(w.PartShown(UITool::SingInMenuPanel, "OKButton"), !c.vip) << c.name;
            EXPECT_EQ(w.PartShown(UITool::SingInMenuPanel, "VIPButton"), c.vip) << c.name;
            if (c.vip)
                menu->TripleVIPAward();
            else
                menu->GetButtonEvent();
            w.Step();
        }
        EXPECT_EQ(w.save().GetCoin() - coins, c.coins) << c.name;
        EXPECT_EQ(w.save().GetDiamond() - diamonds, c.diamonds) << c.name;
        if (c.weapon) {
            EXPECT_FALSE(hadWeapon);
            EXPECT_TRUE(w.save().IsWeaponUnlocked(c.weapon)) << c.name;
            EXPECT_FALSE(w.save().IsWeaponUnlocked(29)) << c.name;  // only the first one
        }
        EXPECT_EQ(w.PartShown(UITool::SingInMenuPanel, "Day7Hint/Image"), c.weaponsOwned) << c.name;
        // The count wraps after a full course: day 5 saves 5, but day 7 saves 0.
        EXPECT_EQ(w.save().GetTotalSignin(), c.day % 7) << c.name;
        // After day 7 the same day still shows day 7 collected; the next day offers day 1.
        if (c.day == 7) {
            // The saved count is already 0 here, so the panel has to use the date to tell a course
            // finished today from one not yet begun.
            EXPECT_EQ(w.Today(), 6);
            EXPECT_TRUE(w.Collected(6));
            w.Close();
            w.AdvanceHours(24);
            w.Open();
            EXPECT_EQ(w.Today(), 0) << c.name;
            EXPECT_TRUE(w.CanCollect());
        }
    }
}

TEST(UISIngInMenuTest, TheDaySevenBlockShowsTheFirstLockedSignInWeapon) {
    {
        // The inner scope destroys this world before the next is built, so the second panel is
        // made anew and chooses its sprites again.
        SignInWorld w;
        w.save().SetWeaponUnlock(24);
        // The sprites are chosen when the panel is first made.
        w.Open();
        auto* kind = w.Block(6)->Find("AwardKindImage")->GetComponent<engine::UIImage>();
        EXPECT_EQ(kind->sprite, "dao_29_s");
    }
    SignInWorld w;
    // With none of the four left to give, the block shows a different sprite in place of a sign-in
    // weapon.
    for (int id : kSignInWeapons) w.save().SetWeaponUnlock(id);
    w.Open();
    EXPECT_EQ(w.Block(6)->Find("AwardKindImage")->GetComponent<engine::UIImage>()->sprite,
              "dao_62_s");
    EXPECT_EQ(w.Block(0)->Find("AwardValueText")->GetComponent<engine::Text>()->text, "200");
}

// The scene shows the calendar by itself at the start of a run while today's gift waits; a
// collected gift closes it 1.65 s later, and a press beside the buttons does not close it.
TEST(UISIngInMenuTest, TheFirstShowingAtLaunchClosesItselfAfterTheGift) {
    SignInWorld w;
    w.ps->isFirstOpenSinginMenu = true;
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::SingInMenuPanel, UIAnEnum::nll);
    w.Step();
    UISIngInMenu* menu = w.On<UISIngInMenu>(UITool::SingInMenuPanel);
    // The tap beside the buttons comes before the gift is collected and must leave the panel open;
    // the same tap closes it at the end of the test, once the flag is cleared.
    w.TapReference(540, 150);
    EXPECT_TRUE(w.Shown(UITool::SingInMenuPanel));
    menu->GetButtonEvent();
    // The checks at 1.6 s and 1.7 s lie on either side of the closing time, so closing too early
    // fails as well as closing too late.
    w.Run(1.6);
    EXPECT_TRUE(w.Shown(UITool::SingInMenuPanel));
    w.Run(0.1);
    EXPECT_FALSE(w.Shown(UITool::SingInMenuPanel));
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
    EXPECT_FALSE(w.ps->isFirstOpenSinginMenu);
    // Opened from the gift button, a press beside the buttons closes it.
    w.Open();
    w.TapReference(540, 150);
    EXPECT_FALSE(w.Shown(UITool::SingInMenuPanel));
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
}

}  // namespace
}  // namespace tw::testing
