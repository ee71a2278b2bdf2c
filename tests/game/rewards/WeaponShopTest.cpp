/*
 * Tests the weapon shop from the choice of a weapon up to the menu's buttons: what a draw may
 * pick, what it costs, when the prize is unlocked and which events follow. The tests of the choice
 * call ChooseDraw with seeded random numbers; the others press the handlers of a WeaponWorld's
 * menu and let simulated time pass. A press settles the prize in weaponId at once, but the unlock
 * comes later, so tests of the prize card run the reels to their end first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/data/WEAPON_CATALOG.h"
#include "game/rewards/WeaponShop.h"
#include "tests/game/rewards/WeaponWorld.h"

namespace tw::testing {
namespace {

// Catalogues count from 1 and sheets from 0, so sheet 0 sells catalogue 1 and its draws cost
// Price(w, 1).
int Price(WeaponWorld& w, int catalog) {
    return w.config().weaponCatalogConfigs.at(catalog).price;
}

const WeaponConfig& Weapon(WeaponWorld& w, int id) {
    return w.config().weaponConfigs.at(id);
}

// Runs a draw's reels to the prize card.
void RunReels(WeaponWorld& w) {
    // Nine seconds outlast the slowest reel; the test of the paid draws asserts that all three
    // have stopped by then.
    w.Run(9);
}

TEST(WeaponShopTest, FirstNormalAndRareDrawsPickOnlySkilllessWeaponsOfTheirSheet) {
    WeaponWorld w;
    struct Case {
        int sheet, catalog, count;
        bool skillless;
    };
    // The count is the number of the draw on its sheet, this one included, so 1 is the first. The
    // legend row also has count 1 but is not held to weapons without a skill.
    for (Case c : {Case{0, 1, 1, true}, Case{1, 2, 1, true}, Case{0, 1, 2, false},
                   Case{1, 2, 3, false}, Case{2, 3, 1, false}}) {
        const std::vector<int> locked = w.Locked(c.sheet);
        std::set<int> seen;
        // Fixed seeds keep the run repeatable, and a new generator for each gives 200 separate
        // picks from the same unchanged list.
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            engine::Random rand(seed);
            const int id = WeaponShop::ChooseDraw(locked, c.catalog, c.count, rand);
            ASSERT_NE(std::find(locked.begin(), locked.end(), id), locked.end()) << c.sheet;
            EXPECT_EQ(Weapon(w, id).type, c.catalog);
            if (c.skillless) {
                EXPECT_EQ(Weapon(w, id).skill, 0) << "sheet " << c.sheet;
            }
            // The set holds at most two values: true once a weapon with a skill was picked, false
            // once one without was.
            seen.insert(Weapon(w, id).skill > 0);
        }
        // Later draws (and every legend draw) also reach weapons with a skill.
        if (!c.skillless) {
            EXPECT_TRUE(seen.count(true)) << "sheet " << c.sheet;
        }
    }
}

TEST(WeaponShopTest, AFirstDrawOnASheetWithOnlySkilledWeaponsLeftStillDraws) {
    WeaponWorld w;
    std::vector<int> skilled;
    // With only skilled weapons left, a first draw finds nothing that meets its rule and has to
    // fall back on the list as it is.
    for (int id : w.Locked(0))
        if (Weapon(w, id).skill > 0) skilled.push_back(id);
    ASSERT_FALSE(skilled.empty());
    engine::Random rand(7);
    const int id = WeaponShop::ChooseDraw(skilled, WeaponShop::kNormalSheet, 1, rand);
    EXPECT_NE(std::find(skilled.begin(), skilled.end(), id), skilled.end());
    // An empty list yields 0, which stands for no weapon.
    EXPECT_EQ(WeaponShop::ChooseDraw({}, WeaponShop::kNormalSheet, 1, rand), 0);
}

TEST(WeaponShopTest, ADrawChargesThePriceOnceAndUnlocksTheWeaponTheReelsStopOn) {
    struct Case {
        int catalog;
        void (UIWeaponMenuButtonEvent::*press)();
    };
    // Catalogues 1 and 2 are paid in coins and 3 in diamonds. The member pointer lets one body
    // press all three buttons.
    for (Case c : {Case{1, &UIWeaponMenuButtonEvent::GetWeapon250},
                   Case{2, &UIWeaponMenuButtonEvent::GetWeapon500},
                   Case{3, &UIWeaponMenuButtonEvent::GetWeapon100}}) {
        // A new world for each case, so balance, draw counters and heard events start afresh.
        WeaponWorld w;
        const bool diamonds = c.catalog == 3;
        // Exactly the price: the draw is allowed and the balance ends at 0.
        (diamonds ? w.player().diamond : w.player().coin).SetValue(Price(w, c.catalog));
        w.OpenMenu();
        (w.buttons().*c.press)();
        EXPECT_EQ(diamonds ? w.save().GetDiamond() : w.save().GetCoin(), 0) << c.catalog;
        // The prize is fixed by the press, before any reel has turned, which is why it can be read
        // here while the weapon is still locked.
        const int drawn = w.buttons().weaponId;
        EXPECT_EQ(Weapon(w, drawn).type, c.catalog);
        EXPECT_FALSE(w.save().IsWeaponUnlocked(drawn)) << "the reels turn first";
        EXPECT_TRUE(w.Shown("WeaponLotteryPanel"));
        RunReels(w);
        for (int i = 1; i <= 3; ++i) {
            WeponLottery* reel = w.Reel(i);
            ASSERT_TRUE(reel->Stopped()) << i;
            // At rest the middle picture must stand exactly on midPosition and show the drawn
            // weapon, on each of the three reels.
            engine::RectTransform* middle = reel->images[1].Get();
            EXPECT_FLOAT_EQ(middle->AnchoredPosition().y, reel->midPosition);
            EXPECT_EQ(middle->gameObject().GetComponent<engine::UIImage>()->sprite,
                      Weapon(w, drawn).image + "_s");
        }
        const auto unlocks = w.events->Of(EVENT_TYPE::OnUnlockWeapon);
        // Three reels stop, but the unlock is announced once, not once for each reel.
        ASSERT_EQ(unlocks.size(), 1u);
        EXPECT_EQ(unlocks[0].AsInt(), drawn);
        EXPECT_EQ(w.events->Of(diamonds ? EVENT_TYPE::OnDiamondChanged : EVENT_TYPE::OnCoinChanged)
                      .size(),
                  1u);
        // The counters go by sheet, so the draw from catalogue 3 is counted at index 2.
        EXPECT_EQ(w.save().GetWeaponLotteryCount(c.catalog - 1), 1);
        EXPECT_TRUE(w.save().IsNewWeapon(drawn));
    }
}

TEST(WeaponShopTest, TooLittleMoneyChargesNothingAndShowsTheHint) {
    WeaponWorld w;
    // One short of each price, the closest balance that must still be refused.
    w.player().coin.SetValue(Price(w, 2) - 1);
    w.player().diamond.SetValue(Price(w, 3) - 1);
    w.OpenMenu();
    w.buttons().GetWeapon500();
    w.buttons().GetWeapon100();
    w.Run(0.3);
    EXPECT_EQ(w.save().GetCoin(), Price(w, 2) - 1);
    EXPECT_EQ(w.save().GetDiamond(), Price(w, 3) - 1);
    EXPECT_FALSE(w.Shown("WeaponLotteryPanel"));
    // Index 1 is the sheet GetWeapon500 draws from. A refused press does not count as a draw.
    EXPECT_EQ(w.save().GetWeaponLotteryCount(1), 0);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnCoinChanged).empty());
    auto* hint = w.buttons().NotSufficientFundsHintImage.Get();
    EXPECT_GT(hint->color.a, 0.9f) << "the hint fades in";
    w.Run(2);
    EXPECT_LT(hint->color.a, 0.1f) << "and out again";
}

TEST(WeaponShopTest,
     TheLastLockedWeaponOfASheetLeavesItsDrawButtonsOffAndAnEmptySheetDrawsNothing) {
    WeaponWorld w;
    const int last = w.Locked(0).back();
    // With a single weapon left, the result of the draw is certain whatever the random numbers
    // are.
    w.UnlockAllBut(0, last);
    // Twice the price leaves enough for a second draw, so the refusal further down is due to the
    // empty sheet and not to a lack of coins.
    w.player().coin.SetValue(2 * Price(w, 1));
    w.OpenMenu();
    EXPECT_TRUE(w.DrawButtonPressable(1));
    w.buttons().GetWeapon250();
    EXPECT_EQ(w.buttons().weaponId, last);
    RunReels(w);
    w.Reel(3)->CloseBtnEvent();
    EXPECT_FALSE(w.Shown("WeaponLotteryPanel"));
    EXPECT_TRUE(w.save().IsWeaponUnlocked(last));
    EXPECT_FALSE(w.DrawButtonPressable(1));
    // Calls the draw directly, past the disabled button. It must refuse before charging: 2 prices
    // minus the one paid leaves 1.
    EXPECT_FALSE(w.buttons().Lottery(0, -Price(w, 1), true));
    EXPECT_EQ(w.save().GetCoin(), Price(w, 1));
    // Reopened, the exhausted sheet still offers no draw.
    w.ps->OpenNextMenu(UITool::WeaponBarMenuPanel, "");
    w.OpenMenu();
    EXPECT_FALSE(w.DrawButtonPressable(1));
    EXPECT_TRUE(w.DrawButtonPressable(2));
}

TEST(WeaponShopTest, ClosingTheMachineEarlyStillGivesTheWeaponOnceWithoutTheEvent) {
    WeaponWorld w;
    w.player().coin.SetValue(Price(w, 1));
    w.OpenMenu();
    w.buttons().GetWeapon250();
    const int drawn = w.buttons().weaponId;
    w.Run(1);
    // One second in, the reels are still turning, so hiding the panel cuts the draw short after it
    // has been paid.
    w.Panel("WeaponLotteryPanel")->SetActive(false);
    w.Step();
    EXPECT_TRUE(w.save().IsWeaponUnlocked(drawn));
    // Counts the entries rather than looking for one, so a weapon given twice would show.
    EXPECT_EQ(std::count(w.player().weapons.begin(), w.player().weapons.end(), drawn), 1);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnUnlockWeapon).empty());
    EXPECT_TRUE(w.save().IsNewWeapon(drawn));
}

TEST(WeaponShopTest, EquippingFromThePrizeCardRaisesOnChangeWeaponOnceAndPicksTheTile) {
    WeaponWorld w;
    w.player().coin.SetValue(Price(w, 1));
    w.OpenMenu();
    w.buttons().GetWeapon250();
    const int drawn = w.buttons().weaponId;
    RunReels(w);
    // The third reel's component answers for the prize card's buttons, both equip and close.
    w.Reel(3)->EquipBtnEvent();
    const auto changes = w.events->Of(EVENT_TYPE::OnChangeWeapon);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].AsInt(), drawn);
    EXPECT_EQ(w.save().GetWeaponEquiped(), drawn);
    EXPECT_EQ(w.menu().pichObj->name, std::to_string(drawn));
    EXPECT_EQ(w.menu().WeaponNameText->text,
              w.save().GetWeaponEquiped() == drawn ? WeaponShop::WeaponName(drawn) : "");
    // The new mark goes when the player looks at another weapon.
    w.menu().ClickWeapon(w.menu().GetNumType(1));
    EXPECT_FALSE(w.save().IsNewWeapon(drawn));
    EXPECT_EQ(w.events->Of(EVENT_TYPE::OnChangeWeapon).size(), 2u);
}

TEST(WeaponShopTest, TappingALockedTileShowsItsSilhouetteAndKeepsTheWeaponInHand) {
    WeaponWorld w;
    w.OpenMenu();
    const int locked = w.Locked(0).front();
    w.menu().ClickWeapon(w.menu().GetNumType(locked));
    EXPECT_EQ(w.save().GetWeaponEquiped(), 1);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnChangeWeapon).empty());
    // A red channel of 0 stands for the blackened picture of a weapon not yet owned.
    EXPECT_EQ(w.menu().showWeaponImage->color.r, 0);
    EXPECT_EQ(w.menu().WeaponNameText->text, "");
}

TEST(WeaponShopTest, AdWeaponsUnlockAtTheirViewCount) {
    WeaponWorld w;
    w.OpenMenu();
    int id = 0;
    // The loop runs on after a match, so the last fitting weapon is used; id stays 0 when the
    // table has none.
    for (const auto& [wid, cfg] : w.config().weaponConfigs)
        if (cfg.type == static_cast<int>(WEAPON_CATALOG::AD) && cfg.adunlock == 3) id = wid;
    ASSERT_NE(id, 0);
    w.menu().ClickWeapon(w.menu().GetNumType(id));
    EXPECT_EQ(w.menu().viewText->text, "0/3");
    EXPECT_TRUE(w.menu().viewBtn->ActiveSelf());
    for (const char* label : {"1/3", "2/3", "3/3"}) {
        // Each press plays one 3-second ad, and the wait covers it, so the label has moved on by
        // one view.
        w.buttons().ViedButtonEvent();
        w.Run(3.5);
        EXPECT_EQ(w.buttons().text->text, label);
    }
    EXPECT_TRUE(w.save().IsWeaponUnlocked(id));
    // Three ads together raise one unlock event, at the last view.
    EXPECT_EQ(w.events->Of(EVENT_TYPE::OnUnlockWeapon).size(), 1u);
    EXPECT_FALSE(w.menu().viewBtn->ActiveSelf());
}

TEST(WeaponShopTest, ThreeVideoRewardsThenATriple) {
    struct Case {
        bool coin;
        int single;
    };
    for (Case c : {Case{true, 50}, Case{false, 5}}) {
        WeaponWorld w;
        // The amounts below rest on this table value, so a changed table fails here with a clear
        // cause.
        ASSERT_EQ(w.config().gameConfig.video_coin.value, 50);
        w.OpenMenu();
        // Each sheet's button panel shows its own counter.
        w.menu().ShowPage(c.coin ? 1 : 3);
        w.Step();
        engine::GameObject* panel = w.Panel(UITool::WeaponBarMenuPanel);
        const std::string ad =
            c.coin ? "BtnPanel1/Ordinary/ADAwardButton/" : "BtnPanel3/Ordinary/ADAwardButton/";
        auto lit = [&](int i) {
            return panel->Find(ad + "count" + std::to_string(i) + "/active")->ActiveSelf();
        };
        int before = 0;
        for (int round = 1; round <= 5; ++round) {
            c.coin ? w.buttons().GainCoin() : w.buttons().GainDiamond();
            w.Run(3.5);
            const int now = c.coin ? w.save().GetCoin() : w.save().GetDiamond();
            // With coins the balance runs 50, 100, 150, 300, 350: the fourth reward is 3 × 50 and
            // the fifth is single again.
            EXPECT_EQ(now - before, round == 4 ? 3 * c.single : c.single) << round;
            before = now;
            // The lights follow the round as 1, 2, 3, 0, 1, since the triple reward uses up the
            // three lights.
            const int lights = round <= 3 ? round : round - 4;
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(lit(i), i <= lights) << round << " light " << i;
            EXPECT_EQ(panel->Find(ad + "tripple")->ActiveSelf(), round == 3) << round;
        }
    }
}

TEST(WeaponShopTest, TheVipFreeLegendDrawComesBackAfterSevenDays) {
    WeaponWorld w;
    w.ps->isVip = true;
    // Without diamonds, a draw that goes through can only be the free one.
    w.player().diamond.SetValue(0);
    w.OpenMenu();
    EXPECT_TRUE(w.menu().IsMeetLotteryConditionsery());
    w.buttons().GetWeapon100();
    EXPECT_TRUE(w.Shown("WeaponLotteryPanel"));
    EXPECT_EQ(w.save().GetDiamond(), 0);
    RunReels(w);
    // The machine has to be closed here, or the Shown checks below would see this draw's panel
    // instead of the next one's.
    w.Reel(3)->CloseBtnEvent();
    // Used: the next legend draw costs diamonds again.
    w.buttons().GetWeapon100();
    EXPECT_FALSE(w.Shown("WeaponLotteryPanel"));
    w.clock->AdvanceMillis(6LL * 24 * 3600 * 1000);
    w.buttons().GetWeapon100();
    EXPECT_FALSE(w.Shown("WeaponLotteryPanel")) << "six days are not a week";
    // Together with the six days this makes seven, the point where the free draw is back.
    w.clock->AdvanceMillis(1LL * 24 * 3600 * 1000);
    w.buttons().GetWeapon100();
    EXPECT_TRUE(w.Shown("WeaponLotteryPanel"));
    EXPECT_EQ(w.save().GetDiamond(), 0);
    // A player without VIP is never offered it.
    w.ps->isVip = false;
    EXPECT_FALSE(WeaponShop::IsFreeDrawAvailable());
}

TEST(WeaponShopTest, OpeningWithNewWeaponsOfTwoTypesInEqualNumberShowsTheHigherCatalogue) {
    WeaponWorld w;
    const int normal = w.Locked(0).front(), rare = w.Locked(1).front();
    // Each weapon is both owned and marked new, one on each sheet, which makes the tie.
    for (int id : {normal, rare}) {
        w.player().weapons.push_back(id);
        w.player().newEquipWeapons.push_back(id);
    }
    w.OpenMenu();
    w.Step();
    // Page() counts from 0, so 1 is the rare sheet.
    EXPECT_EQ(w.menu().sb->Page(), 1);
    EXPECT_EQ(w.menu().sb->typeNameText->text, "Rare");
}

}  // namespace
}  // namespace tw::testing
