/*
 * Exercises the switcher that shows one menu panel in place of another, and the layout and saving
 * work that sits beside it. A switch names the panel to leave and the panel to show; it happens at
 * once or halfway through a fade, and it returns false when the target has no screen. OpenMenu and
 * OpenNextMenu also record who opened a panel in nextMenuDic, which is how going back finds its
 * target. Further tests build worlds of different screen sizes to check insets and backdrops, or
 * quit the runtime and read the store again to see what was saved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/screens/UITool.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/game/screens/MenuWorld.h"

namespace tw::testing {
namespace {

TEST(UIPanelSwitchTest, KnowsEveryPanelUnderThePanelRootByName) {
    MenuWorld w;
    ASSERT_NE(w.ps, nullptr);
    for (const auto& name :
         {UITool::MainMenuPanel, UITool::GameMenuPanel, UITool::WeaponBarMenuPanel,
          UITool::GoldAccountMenuPanel, UITool::SucceedMenuPanel, std::string("GoldPanel"),
          std::string("UILevel"), std::string("WeaponLotteryPanel")})
        EXPECT_NE(w.ps->Panel(name), nullptr) << name;
    // The panel root is expected as the third child, so adding or moving a sibling before it
    // breaks this check.
    EXPECT_EQ(w.ps->gameObject().GetChild(2)->name, "Panel");
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
}

TEST(UIPanelSwitchTest, FadeSwitchesAfterTheFirstHalfAndBlocksInputOnlyThen) {
    MenuWorld w;
    w.GiveScreen(UITool::SettingMenuPanel);
    auto* fade = w.ps->fadeImage.Get();
    ASSERT_NE(fade, nullptr);
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::SettingMenuPanel, UIAnEnum::fade);
    // Blocked input shows as having no current event system. It is gone as soon as the fade is
    // asked for, before any frame runs.
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
    // The times add up: at 0.25 seconds the old panel is still shown, at 0.35 the switch is done,
    // and at 0.75 the fade image is clear again.
    w.Run(0.25);
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::SettingMenuPanel));
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
    EXPECT_GT(fade->Alpha(), 0.5f);
    w.Run(0.1);
    EXPECT_FALSE(w.Shown(UITool::MainMenuPanel));
    EXPECT_TRUE(w.Shown(UITool::SettingMenuPanel));
    EXPECT_NE(engine::EventSystem::Current(), nullptr);  // buttons answer while it fades out
    w.Run(0.4);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    // The tween is replayed, not rebuilt.
    w.ps->PanelSwitch(UITool::SettingMenuPanel, UITool::MainMenuPanel, UIAnEnum::fade);
    // The same 0.35 seconds must be enough the second time, so the replay has to begin from the
    // start of the fade.
    w.Run(0.35);
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::SettingMenuPanel));
}

TEST(UIPanelSwitchTest, LatestOverlappingFadeWins) {
    MenuWorld w;
    w.GiveScreen(UITool::SettingMenuPanel);
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::SettingMenuPanel, UIAnEnum::fade);
    w.Run(0.1);
    // The second request comes 0.1 seconds into the first fade, before that one has switched. Its
    // target replaces the first, which must not turn up later either.
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::SingInMenuPanel, UIAnEnum::fade);
    w.Run(0.4);
    EXPECT_TRUE(w.Shown(UITool::SingInMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::SettingMenuPanel));
}

TEST(UIPanelSwitchTest, FlickAndNllSwitchAtOnceAlike) {
    for (UIAnEnum mode : {UIAnEnum::flick, UIAnEnum::nll}) {
        MenuWorld w;
        w.GiveScreen(UITool::AchimentMenuPanel);
        w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::AchimentMenuPanel, mode);
        // No frame runs between the switch and these checks, so neither mode may put any of its
        // work off.
        EXPECT_FALSE(w.Shown(UITool::MainMenuPanel));
        EXPECT_TRUE(w.Shown(UITool::AchimentMenuPanel));
        EXPECT_NE(engine::EventSystem::Current(), nullptr);
    }
}

// A switch to a panel that is missing, destroyed or an empty stand-in would leave a blank
// screen: the switcher says so and stays where it is, whichever way it was asked.
TEST(UIPanelSwitchTest, PanelsWithoutAScreenAreRefusedAndTheCurrentOneStays) {
    MenuWorld w;
    // Three kinds of target are refused below: a name that was never there, this destroyed panel,
    // and the lottery panel, which exists but has no children.
    w.rt.Destroy(w.Panel(UITool::VipMenuPanel));
    w.Step();
    ASSERT_EQ(w.Panel(UITool::LotteryMenuPanel)->ChildCount(), 0);
    using Switch = std::function<bool(UIPanelSwitch&, const std::string&)>;
    // Each entry wraps one way of asking behind the same signature, so that the loop can try them
    // all against the same targets.
    const std::vector<std::pair<const char*, Switch>> ways = {
        {"nll",
         [](UIPanelSwitch& ps, const std::string& t) {
             return ps.PanelSwitch(UITool::MainMenuPanel, t, UIAnEnum::nll);
         }},
        {"fade",
         [](UIPanelSwitch& ps, const std::string& t) {
             return ps.PanelSwitch(UITool::MainMenuPanel, t, UIAnEnum::fade);
         }},
        {"OpenMenu", [](UIPanelSwitch& ps,
                        const std::string& t) { return ps.OpenMenu(UITool::MainMenuPanel, t); }},
        {"OpenNextMenu",
         [](UIPanelSwitch& ps, const std::string& t) {
             return ps.OpenNextMenu(UITool::MainMenuPanel, t);
         }},
    };
    for (const auto& [how, doSwitch] : ways)
        for (const std::string& target :
             {std::string("NoSuchPanel"), UITool::VipMenuPanel, UITool::LotteryMenuPanel}) {
            // A new capture for each attempt makes the count of one line mean one message per
            // refusal.
            engine::testing::LogCapture log;
            EXPECT_FALSE(doSwitch(*w.ps, target)) << how << " " << target;
            // A fade switches within 0.35 seconds, so 0.7 is long enough to catch one that started
            // despite the refusal.
            w.Run(0.7);
            EXPECT_TRUE(w.Shown(UITool::MainMenuPanel)) << how << " " << target;
            // A refused panel must not be given a way back either, since it was never opened.
            EXPECT_FALSE(w.ps->nextMenuDic.count(target)) << how << " " << target;
            ASSERT_EQ(log.lines.size(), 1u) << how << " " << target;
            EXPECT_NE(log.lines[0].find(target + " has no screen"), std::string::npos)
                << log.lines[0];
        }
    // A panel with a screen still switches, also from a current panel that is gone.
    EXPECT_TRUE(w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::SingInMenuPanel, UIAnEnum::nll));
    EXPECT_TRUE(w.Shown(UITool::SingInMenuPanel));
    // Only the target needs a screen. The panel to leave was destroyed above, and the switch still
    // succeeds.
    EXPECT_TRUE(w.ps->PanelSwitch(UITool::VipMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll));
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
}

TEST(UIPanelSwitchTest, BackReturnsToTheOpenerAndRecordsTheReverseLink) {
    MenuWorld w;
    w.GiveScreen(UITool::WeaponBarMenuPanel);
    // OpenNextMenu closes the current panel, shows the target and stores the opener under the
    // target's name: the weapon panel now maps to the main menu.
    w.ps->OpenNextMenu(UITool::MainMenuPanel, UITool::WeaponBarMenuPanel);
    EXPECT_FALSE(w.Shown(UITool::MainMenuPanel));
    EXPECT_TRUE(w.Shown(UITool::WeaponBarMenuPanel));
    EXPECT_EQ(w.ps->nextMenuDic[UITool::WeaponBarMenuPanel], UITool::MainMenuPanel);

    // An empty target means back: the panel to show is looked up under the name of the one being
    // left.
    w.ps->OpenNextMenu(UITool::WeaponBarMenuPanel, "");
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::WeaponBarMenuPanel));
    EXPECT_EQ(w.ps->nextMenuDic[UITool::MainMenuPanel], UITool::WeaponBarMenuPanel);

    // Opened on top of the defeat screen, the weapon panel goes back there instead.
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::DefeatedMenuPanel, UIAnEnum::nll);
    // Unlike OpenNextMenu, OpenMenu leaves the opener visible underneath. It also overwrites the
    // weapon panel's older link to the main menu, so going back now leads to the defeat screen.
    w.ps->OpenMenu(UITool::DefeatedMenuPanel, UITool::WeaponBarMenuPanel);
    EXPECT_TRUE(w.Shown(UITool::DefeatedMenuPanel));
    EXPECT_TRUE(w.Shown(UITool::WeaponBarMenuPanel));
    EXPECT_EQ(w.ps->nextMenuDic[UITool::WeaponBarMenuPanel], UITool::DefeatedMenuPanel);
    w.ps->OpenNextMenu(UITool::WeaponBarMenuPanel, "");
    EXPECT_TRUE(w.Shown(UITool::DefeatedMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::WeaponBarMenuPanel));
    EXPECT_EQ(w.ps->nextMenuDic[UITool::DefeatedMenuPanel], UITool::WeaponBarMenuPanel);
}

// The ratio is height over width, and the cases fence in the limits. The 4 by 3 range begins above
// 1.2 and no later than 1.3333, and ends from 1.4 up to below 1.44; a screen counts as tall
// somewhere above 1.7778 and by 2.0 at the latest.
TEST(UIPanelSwitchTest, ScreenShapeRules) {
    struct Case {
        float ratio;
        bool tall, fourByThree;
    };
    for (const Case& c : {Case{1.3333f, false, true}, Case{1.4f, false, true},
                          Case{1.44f, false, false}, Case{1.2f, false, false},
                          Case{1.7777778f, false, false}, Case{1920.f / 1080.f, false, false},
                          Case{2.0f, true, false}, Case{2340.f / 1080.f, true, false}}) {
        EXPECT_EQ(UIPanelSwitch::IsTallScreen(c.ratio), c.tall) << c.ratio;
        EXPECT_EQ(UIPanelSwitch::Is4By3Screen(c.ratio), c.fourByThree) << c.ratio;
    }
}

TEST(UIPanelSwitchTest, TallScreensMoveThePanelRootsTopEdgeDown) {
    // 2160 / 1080 is 2.0, already tall. The inset is the same 44 units at 2340, so it does not
    // grow with the height.
    for (auto [w_, h_, inset] : {std::tuple{1080, 1920, 0.f}, std::tuple{1080, 2160, 44.f},
                                 std::tuple{1080, 2340, 44.f}}) {
        MenuWorld w(w_, h_);
        // A negative top offset pulls the upper edge down while the lower edge stays at 0. The
        // backdrops below carry the opposite offset: -44 + 44 brings them back to the top.
        EXPECT_FLOAT_EQ(w.ps->panelRoot->OffsetMax().y, -inset) << h_;
        EXPECT_FLOAT_EQ(w.ps->panelRoot->OffsetMin().y, 0) << h_;
        // Full-screen backdrops reach back over the band to the screen's top edge.
        for (const auto& panel : {UITool::MainMenuPanel, UITool::ContinuedLifeMenuPanel}) {
            auto* backdrop = w.Panel(panel)->Find("Backdrop");
            ASSERT_NE(backdrop, nullptr) << panel;
            EXPECT_FLOAT_EQ(backdrop->GetComponent<engine::RectTransform>()->OffsetMax().y, inset)
                << panel << " " << h_;
        }
    }
}

TEST(UIPanelSwitchTest, FourByThreeScreensMatchHeightAndWidenTheBackdrops) {
    MenuWorld w(1536, 2048);
    const float ratio = 2048.f / 1536.f;
    EXPECT_FLOAT_EQ(w.Find("Canvas")->GetComponent<engine::Canvas>()->matchWidthOrHeight, 1);
    for (auto* bg : {w.ps->BackGround1.Get(), w.ps->BackGround2.Get()}) {
        auto* r = bg->GetComponent<engine::RectTransform>();
        // The ratio is 1.3333, so the backdrops become 1440 by 2560. With the height matched, 2048
        // pixels stand for 1920 units and 1536 pixels for 1440, which is just the new width.
        EXPECT_FLOAT_EQ(r->SizeDelta().x, ratio * 1080);
        EXPECT_FLOAT_EQ(r->SizeDelta().y, ratio * 1920);
        EXPECT_EQ(r->AnchorMin(), (engine::Vector2{0.5f, 0.5f}));
    }
    EXPECT_EQ(w.Find("game/bottom")->GetComponent<engine::SpriteRenderer>()->SpriteName(),
              "pic_game_bottom_ipad");
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 9.6f);
    // This shape is not tall, so the panel root gets no inset.
    EXPECT_FLOAT_EQ(w.ps->panelRoot->OffsetMax().y, 0);
}

TEST(UIPanelSwitchTest, LeavingTurnsAFullJuiceBoxIntoFiveCoins) {
    // Four juices fill the box and three do not. With four, 10 coins become 15 and the box is
    // saved empty; with three, both stay as they were.
    for (int juices : {3, 4}) {
        MenuWorld w;
        w.player().juices.assign(static_cast<size_t>(juices), 1);
        w.player().coin.SetValue(10);
        w.rt.Quit();
        // What was saved is what the next launch reads.
        SaveManager next(&w.store);
        EXPECT_EQ(next.GetCoin(), juices > 3 ? 15 : 10) << juices;
        EXPECT_EQ(next.playerData.juices.size(), juices > 3 ? 0u : 3u) << juices;
    }
}

TEST(UIPanelSwitchTest, LeavingDuringATryOutGivesBackTheOwnWeapon) {
    MenuWorld w;
    w.player().weapons = {1, 3};
    // The weapon on trial is not among the owned ones. While isTryOutWeapon is set,
    // currentEquipWeapon holds the player's own weapon, and quitting must save that one.
    w.player().weaponequiped.SetValue(65);
    w.ps->isTryOutWeapon = true;
    w.ps->currentEquipWeapon = 3;
    w.rt.Quit();
    EXPECT_EQ(SaveManager(&w.store).GetWeaponEquiped(), 3);
}

}  // namespace
}  // namespace tw::testing
