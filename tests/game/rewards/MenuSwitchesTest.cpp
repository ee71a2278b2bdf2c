/*
 * Exercises three pieces of the menu on the real canvas: the sound and vibration switches, the VIP
 * purchase and the prompt that asks for a rating. SwitchesWorld installs platform doubles that
 * record store links and purchases, and can edit the player's record before the test body runs.
 * The tests mostly call the panels' button handlers directly, then compare the visible objects
 * with the record, the analytics calls and the recorders. The rating prompt depends on the main
 * menu being shown again, which MenuAgain brings about.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/TestPurchases.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "game/app/AudioManager.h"
#include "game/rewards/UIRateUs.h"
#include "game/rewards/UISettingMenuButtonEvent.h"
#include "game/rewards/UIVIPMenuButtonEvent.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "tests/game/rewards/AchievementWorld.h"

namespace tw::testing {
namespace {

const char* kMenu = "Canvas/BasePanel/Panel/MainMenuPanel";

// The canvas with the sound manager, a URL opener and purchases that only record.
class SwitchesWorld : public AchievementWorld {
  public:
    // Both objects belong to Platform; these pointers only look at them and must not be used after
    // it is reset.
    engine::RecordingUrlOpener* urls;
    engine::TestPurchases* purchases;

    // The doubles and the record's changes go in through the callback given to the base
    // constructor. By the time this body runs they are in place, so the pointers can be fetched
    // back from Platform.
    explicit SwitchesWorld(std::function<void(PlayerData&)> record = {})
        : AchievementWorld(1080, 1920, [record](GameWorld& w) {
              engine::Platform::SetUrl(std::make_unique<engine::RecordingUrlOpener>());
              engine::Platform::SetPurchases(std::make_unique<engine::TestPurchases>());
              if (record) record(w.player());
          }) {
        urls = dynamic_cast<engine::RecordingUrlOpener*>(&engine::Platform::Url());
        purchases = dynamic_cast<engine::TestPurchases*>(&engine::Platform::Purchases());
    }
    ~SwitchesWorld() { engine::Platform::ResetToDefaults(); }

    AudioManager& audio() { return *Global::Singleton().audioManager; }
    UISettingMenuButtonEvent& settings() {
        return *Panel(UITool::SettingMenuPanel)->GetComponent<UISettingMenuButtonEvent>();
    }
    UIVIPMenuButtonEvent& vip() {
        return *Panel(UITool::VipMenuPanel)->GetComponent<UIVIPMenuButtonEvent>();
    }
    UIMainMenuButtonEvent& menu() { return *rt.Find(kMenu)->GetComponent<UIMainMenuButtonEvent>(); }
    engine::GameObject* prompt() { return rt.Find("Canvas/RateUs"); }
    UIRateUs& rate() { return *prompt()->GetComponent<UIRateUs>(); }
    // False both when the path finds nothing and when the object or one of its parents is switched
    // off.
    bool Active(const std::string& path) {
        engine::GameObject* go = rt.Find(path);
        return go && go->ActiveInHierarchy();
    }
    // The main menu hidden and shown again, as after a level.
    void MenuAgain() {
        // The main menu is left for the settings panel and entered again, which counts as a second
        // showing in the same run. The waits on both sides give the panels time to settle.
        Run(0.3);
        Open(UITool::MainMenuPanel, UITool::SettingMenuPanel);
        Open(UITool::SettingMenuPanel, UITool::MainMenuPanel);
        Run(0.3);
    }
};

TEST(SettingsPanelTest, TheSoundSwitchSilencesAPlayingLoopAtOnceAndItsMarkerFollows) {
    SwitchesWorld w;
    // The loop is started before the switch is touched, because the test is about a sound that is
    // already playing and not only about later ones.
    engine::AudioSource loop = w.audio().PlaySFX(AUDIO_SFX::CHOUJIANG_TURN_LOOP, true);
    ASSERT_TRUE(loop);
    w.Open(UITool::MainMenuPanel, UITool::SettingMenuPanel);
    engine::GameObject* marker = w.settings().soundImage.Get();
    ASSERT_NE(marker, nullptr);
    // The marker stands for "off": it is hidden while sound is on and appears once the switch is
    // pressed.
    EXPECT_FALSE(marker->ActiveSelf());
    w.settings().SoundButtonEvent();
    EXPECT_TRUE(marker->ActiveSelf());
    // The volume is read from the backend for the loop's own channel, so a mute flag that never
    // reached the playing sound would fail here.
    EXPECT_FLOAT_EQ(w.rt.Module<engine::AudioSystem>().Backend().Volume(loop.Channel()), 0);
    EXPECT_EQ(w.player().mute, 1);
    w.settings().SoundButtonEvent();
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_GT(w.rt.Module<engine::AudioSystem>().Backend().Volume(loop.Channel()), 0);
    w.settings().VibrationButtonEvent();
    EXPECT_TRUE(w.settings().vibrationImage->ActiveSelf());
    EXPECT_FALSE(w.audio().IsVibrate());
    w.settings().CloseButtonEvent();
    w.Step();
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::SettingMenuPanel));
}

TEST(SettingsPanelTest, TheMarkersShowTheSavedSwitchesWhenThePanelFirstOpens) {
    // The two fields run in opposite directions: mute 1 means sound off, while vibrate 0 means
    // vibration off. Both markers must therefore show.
    SwitchesWorld w([](PlayerData& p) {
        p.mute = 1;
        p.vibrate = 0;
    });
    w.Open(UITool::MainMenuPanel, UITool::SettingMenuPanel);
    EXPECT_TRUE(w.settings().soundImage->ActiveSelf());
    EXPECT_TRUE(w.settings().vibrationImage->ActiveSelf());
    EXPECT_FLOAT_EQ(w.rt.Module<engine::AudioSystem>().MasterVolume(), 0);
}

TEST(VipPanelTest, ATestPurchaseGrantsVipOnceWithItsBadgeAndIsKept) {
    SwitchesWorld w;
    const std::string panel = "Canvas/BasePanel/Panel/VipMenuPanel";
    w.ps->OpenNextMenu(UITool::MainMenuPanel, UITool::VipMenuPanel);
    w.Run(0.5);
    EXPECT_TRUE(w.Active(panel + "/TestPurchaseText")) << "a purchase without payment says so";
    EXPECT_FALSE(w.Active(std::string(kMenu) + "/VIPBadge"));
    w.vip().BuyButtonEvent();
    EXPECT_TRUE(w.ps->isVip);
    EXPECT_TRUE(w.save().IsVIP());
    EXPECT_FALSE(w.vip().BuyBtn->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_TRUE(w.Active(panel + "/GetButton/Owned"));
    EXPECT_FALSE(w.Active(panel + "/TestPurchaseText"));
    // The handler is called directly, past the disabled button, so the handler itself has to
    // refuse a second purchase. The recorder still holds one.
    w.vip().BuyButtonEvent();
    EXPECT_EQ(w.purchases->bought.size(), 1u) << "granting VIP twice is impossible";
    w.vip().CloseButtonEvent();
    w.Run(0.3);
    // The badge is looked for after the panel has closed, since it sits on the main menu, where it
    // takes over from the VIP button.
    EXPECT_TRUE(w.Active(std::string(kMenu) + "/VIPBadge"));
    EXPECT_FALSE(w.Active(std::string(kMenu) + "/ClickButtonPlane/VIPButton"));
}

TEST(VipPanelTest, AStartReadsVipFromTheRecord) {
    // The value is written into the record before the test body runs, so isVip must come from
    // reading the record and not from a purchase.
    SwitchesWorld w([](PlayerData& p) { p.vip.SetValue(1); });
    EXPECT_TRUE(w.ps->isVip);
    w.MenuAgain();
    EXPECT_TRUE(w.Active(std::string(kMenu) + "/VIPBadge"));
}

TEST(VipPanelTest, ARefusedPurchaseGrantsNothing) {
    SwitchesWorld w;
    // The double now turns the purchase down. The buy button has to stay usable so that the player
    // can try again.
    w.purchases->grant = false;
    w.ps->OpenNextMenu(UITool::MainMenuPanel, UITool::VipMenuPanel);
    w.Step();
    w.vip().BuyButtonEvent();
    EXPECT_FALSE(w.ps->isVip);
    EXPECT_FALSE(w.save().IsVIP());
    EXPECT_TRUE(w.vip().BuyBtn->GetComponent<engine::Button>()->IsInteractable());
}

// One row of conditions for the prompt: rateus 0 means not yet answered, level is the player's
// level, and weapon5 adds weapon 5 to the owned ones.
struct RateCase {
    const char* name;
    bool again;  // the main menu shown a second time in the run
    int rateus, level;
    bool weapon5;
    bool shown;
};

class RatePromptConditionTest : public ::testing::TestWithParam<RateCase> {};

// Level 4 is enough and level 3 is not. Owning weapon 5 is needed as well: level 9 without it
// shows nothing.
TEST_P(RatePromptConditionTest, ShowsOnlyWhenEveryConditionHolds) {
    const RateCase c = GetParam();
    SwitchesWorld w([c](PlayerData& p) {
        p.rateus = c.rateus;
        p.level.SetValue(c.level);
        if (c.weapon5) p.weapons.push_back(5);
    });
    w.Run(0.3);
    // This holds in every row, even where all the conditions are met, because the first showing of
    // the menu never brings up the prompt.
    EXPECT_FALSE(w.prompt()->ActiveSelf()) << "never on the first showing";
    if (c.again) w.MenuAgain();
    EXPECT_EQ(w.prompt()->ActiveSelf(), c.shown) << c.name;
}

// The first row meets every condition and each later row fails exactly one, so a failing case
// points at the condition concerned. The last row raises the level to 9 to rule out the level as
// the cause.
INSTANTIATE_TEST_SUITE_P(Conditions, RatePromptConditionTest,
                         ::testing::Values(RateCase{"all hold", true, 0, 4, true, true},
                                           RateCase{"first showing only", false, 0, 4, true, false},
                                           RateCase{"answered", true, 1, 4, true, false},
                                           RateCase{"level 3", true, 0, 3, true, false},
                                           RateCase{"no weapon 5", true, 0, 9, false, false}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// The star is counted from 0, so index 2 is the third star and reports Rate_Star3.
struct StarCase {
    int star;  // index 0-4
    bool opensStore;
    const char* event;
};

class RatePromptStarTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(RatePromptStarTest, FourOrFiveStarsOpenTheStorePageAndAnyRatingAnswersForGood) {
    SwitchesWorld w([](PlayerData& p) {
        p.level.SetValue(5);
        p.weapons.push_back(5);
    });
    w.MenuAgain();
    ASSERT_TRUE(w.prompt()->ActiveSelf());
    // The handler takes the star index as text. Index 3 must light stars 0 to 3 and leave star 4
    // dark.
    w.rate().OnClickStar(std::to_string(GetParam().star));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(w.rate().stars[static_cast<size_t>(k)]->ActiveSelf(), k <= GetParam().star);
    EXPECT_TRUE(w.rate().btnTate->ActiveSelf());
    w.rate().OnClickRate();
    // The store page opens from index 3 upwards; index 2 closes the prompt and reports its event
    // without opening a link.
    EXPECT_EQ(w.urls->Opened().size(), GetParam().opensStore ? 1u : 0u);
    if (GetParam().opensStore) {
        EXPECT_EQ(w.urls->Opened()[0], "market://details?id=com.tarnwicks.Zestorama");
    }
    EXPECT_EQ(w.analytics.Calls().back().name, GetParam().event);
    EXPECT_FALSE(w.prompt()->ActiveSelf());
    EXPECT_EQ(w.player().rateus, 1);
    // A second SaveManager reads the same store afresh, so this sees what was written and not what
    // the running game holds in memory.
    EXPECT_EQ(SaveManager(&w.store).playerData.rateus, 1) << "saved at once";
    w.MenuAgain();
    EXPECT_FALSE(w.prompt()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Stars, RatePromptStarTest,
                         ::testing::Values(StarCase{2, false, "Rate_Star3"},
                                           StarCase{3, true, "Rate_Star4"},
                                           StarCase{4, true, "Rate_Star5"}));

// MenuAgain already runs 0.3 s after the menu returns, so the two checks of the button fall at
// about 2.8 s and 3.4 s, on either side of the three seconds.
TEST(RatePromptTest, TheDeclineButtonAnswersOnlyAfterThreeSeconds) {
    SwitchesWorld w([](PlayerData& p) {
        p.level.SetValue(5);
        p.weapons.push_back(5);
    });
    w.MenuAgain();
    engine::Button* thanks = w.rate().btnThanks.Get();
    ASSERT_NE(thanks, nullptr);
    EXPECT_FALSE(thanks->IsInteractable());
    EXPECT_FALSE(w.rate().btnTate->ActiveSelf());
    w.Run(2.5);
    EXPECT_FALSE(thanks->IsInteractable());
    // The caption is already fading in while its button still refuses presses, so being visible
    // does not mean being ready.
    EXPECT_GT(w.rate().textThanks->Alpha(), 0);
    w.Run(0.6);
    EXPECT_TRUE(thanks->IsInteractable());
    // A real tap on the caption: the button has no image of its own to catch it.
    auto* canvas = w.rt.Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The tap goes through the UI module at the button's place on the screen, so hit testing is
    // covered too, unlike in the tests that call handlers directly.
    engine::UIModule::Get().FeedPointer(
        {canvas->WorldToScreen(thanks->gameObject().transform.Position()), true, false, true});
    w.Run(0.1);
    ASSERT_FALSE(w.analytics.Calls().empty());
    EXPECT_EQ(w.analytics.Calls().back().name, "Rate_Thanks");
    EXPECT_EQ(w.player().rateus, 1);
    // Declining counts as an answer, so rateus becomes 1, but no store page is opened.
    EXPECT_TRUE(w.urls->Opened().empty());
}

TEST(RatePromptTest, ATapOnThePromptsShadeNeverStartsALevel) {
    SwitchesWorld w([](PlayerData& p) {
        p.level.SetValue(5);
        p.weapons.push_back(5);
    });
    w.MenuAgain();
    ASSERT_TRUE(w.prompt()->ActiveSelf());
    // The point lies away from the prompt's buttons, near the bottom of the 1080 by 1920 screen.
    // If the shade let the tap through, the menu underneath could start a level, and the half
    // second gives the game panel time to appear.
    engine::UIModule::Get().FeedPointer({{100, 1800}, true, false, true});
    w.Run(0.5);
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::GameMenuPanel));
}

}  // namespace
}  // namespace tw::testing
