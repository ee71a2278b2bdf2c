/*
 * Takes the achievement screens through their whole path on the shipped canvas: counts reach a
 * tier, the board offers it, a press pays diamonds and marks it collected, and the title can then
 * be worn. The board, its groups and the end-of-level notice share one save record, so the tests
 * act on one of them and read the outcome from the others. Counts are raised either by game events
 * or straight through the collector. The notice reports what was reached since its last baseline,
 * which therefore has to be set before the counts go up.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/LangManager.h"
#include "game/app/frame/EventManager.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "tests/game/rewards/AchievementWorld.h"

namespace tw::testing {
namespace {

// Display groups and ids of the shipped list.
constexpr int kLevelGroup = 18, kLevel1 = 29, kLevel5 = 30, kLevel10 = 31;
// Group numbers and tier ids are separate ranges: group 16 holds the run whose first id is 20.
constexpr int kFiveGroup = 16;
constexpr int kDefaultTitle = 28;

const char* kMainTitle = "Canvas/BasePanel/Panel/MainMenuPanel/TitlePlate/TitleBadge";

TEST(AchievementPanelTest, ANewPlayerWearsTheDefaultTitleOnEveryTitleWidget) {
    AchievementWorld w;
    // IsAchievementLocked is true for a tier that has been collected, as the award test below
    // shows before and after a payment.
    EXPECT_TRUE(w.save().IsAchievementLocked(kDefaultTitle));
    EXPECT_EQ(w.player().achievement_equiped, kDefaultTitle);
    EXPECT_EQ(w.Diamonds(), 0) << "the default title pays nothing";
    const std::string name = Global::Singleton().langManager->GetTranslation("achi_name_28");
    for (const char* path :
         {kMainTitle, "Canvas/BasePanel/Panel/AchimentMenuPanel/WornCard/TitleBadge"}) {
        engine::GameObject* widget = w.rt.Find(path);
        ASSERT_NE(widget, nullptr) << path;
        EXPECT_EQ(widget->GetComponent<engine::UIImage>()->sprite, "cj_28") << path;
        EXPECT_EQ(widget->GetChild(0)->GetComponent<engine::Text>()->text, name) << path;
    }
    // The default title has its own group and leaves "All" at once.
    EXPECT_EQ(w.groups().IndexOf(17), -1);
}

TEST(AchievementPanelTest, ACollectedTierPaysOnceAndStaysCollectedAfterARestart) {
    AchievementWorld w;
    w.Open(UITool::MainMenuPanel, UITool::AchimentMenuPanel);
    // Nothing has been counted yet, so the button is there but cannot be pressed.
    EXPECT_FALSE(w.Pressable(w.AwardButton(kLevelGroup)));
    w.Count(kLevel1, 1);
    // The count was raised behind the screen's back, so the board is made to look at its tiers
    // again before the button is read.
    w.board().IsNewAllAchi();
    engine::GameObject* award = w.AwardButton(kLevelGroup);
    ASSERT_TRUE(w.Pressable(award));
    w.board().GetButtonEvent(award);
    EXPECT_EQ(w.Diamonds(), 5);
    EXPECT_TRUE(w.save().IsAchievementLocked(kLevel1));
    EXPECT_TRUE(w.save().IsNewAchiment(kLevel1));
    // The group's next tier (5 levels) is current and not reached: a second press pays nothing.
    EXPECT_EQ(w.groups().Current(w.groups().IndexOf(kLevelGroup))->id, kLevel5);
    award = w.AwardButton(kLevelGroup);
    EXPECT_FALSE(w.Pressable(award));
    w.board().GetButtonEvent(award);
    EXPECT_EQ(w.Diamonds(), 5);
    EXPECT_EQ(w.analytics.Calls().back().name, "Button_Achievement_Get");

    // A restart reads the same record: paid, collected, and never offered again.
    SaveManager again(&w.store);
    EXPECT_EQ(again.GetDiamond(), 5);
    EXPECT_TRUE(again.IsAchievementLocked(kLevel1));
    AchievementGroups regrouped(w.config().achievementConfigs, again);
    regrouped.Build();
    EXPECT_EQ(regrouped.Current(regrouped.IndexOf(kLevelGroup))->id, kLevel5);
    // Position 0 is the first tier still left in the group. CollectTier pays without asking for
    // the count, which is 1 here against a target of 5; on the board the disabled button guards
    // that. The payment of 10 comes on top of the 5 already saved.
    EXPECT_EQ(regrouped.CollectTier(regrouped.IndexOf(kLevelGroup), 0), kLevel5);
    EXPECT_EQ(again.GetDiamond(), 5 + 10);
}

TEST(AchievementPanelTest, AGroupWithNoTierLeftIsHiddenAndReadyGroupsSortFirst) {
    AchievementWorld w;
    AchievementGroups& g = w.groups();
    // Take every tier of the weapon run but the last, and reach half of the juice run's first.
    const int weapons = g.IndexOf(15);
    while (g.sumKindList[static_cast<size_t>(weapons)].size() > 1) g.CollectTier(weapons, 0);
    // A collected tier leaves the list, so position 0 names the next one each time. This call
    // takes the last one too, and with nothing left to offer the group's row must be hidden.
    g.CollectTier(weapons, 0);
    w.Count(53, 5);
    w.Count(kLevel1, 1);
    w.Open(UITool::MainMenuPanel, UITool::AchimentMenuPanel);
    EXPECT_FALSE(w.board().allObjList[static_cast<size_t>(weapons)]->ActiveSelf());
    // Opening the panel sorts the groups: the level tier is complete at 1 of 1 and goes ahead of
    // the juice tier at 5 of 10.
    EXPECT_EQ(g.Current(0)->id, kLevel1) << "the ready group leads";
    EXPECT_EQ(g.Current(1)->id, 53) << "then the half-done one";
    engine::GameObject* first = w.board().allObjList[0].Get();
    EXPECT_EQ(
        first->Find("Image/ScheduleText/CurrentScheduleText")->GetComponent<engine::Text>()->text,
        "1");
}

TEST(AchievementPanelTest, TheMainMenuBadgeShowsWhileATierIsReady) {
    AchievementWorld w;
    auto* menu = w.Panel(UITool::MainMenuPanel)->GetComponent<UIMainMenuButtonEvent>();
    menu->CheckDots();
    EXPECT_FALSE(menu->AchiNewObj->ActiveSelf());
    // 100 is the target of the first fruit-sum tier, so this makes exactly one tier ready;
    // CheckDots then has to be called again to update the badge.
    w.Count(42, 100);
    menu->CheckDots();
    EXPECT_TRUE(menu->AchiNewObj->ActiveSelf());
}

// Where the notice was opened from and which panel must follow once its reward is taken.
struct NoticeCase {
    std::string from;  // the panel switcher's preSwitchMenuName
    std::string next;
};

class NewTierNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NewTierNoticeTest, ReportsTheHighestTierOfALevelAndLeadsOn) {
    AchievementWorld w;
    // Sets the baseline. Tiers reached before this call would not be reported as new.
    w.board().InitTheGameNewAchiment();
    // Five cleared levels in one go reach the tiers of 1 and of 5 levels.
    for (int i = 0; i < 5; ++i) EventManager::TriggerEvent(EVENT_TYPE::OnGameFinishLevel);
    ASSERT_TRUE(w.board().IsTheGameGetNewAchiment());
    // Two tiers were reached, but they belong to one group, and a group is listed once with its
    // highest tier.
    ASSERT_EQ(w.groups().ShowTheGameAchimentList, std::vector<int>{kLevelGroup});
    EXPECT_EQ(w.groups().Reported(kLevelGroup)->id, kLevel5);

    // The notice chooses the next panel by this name, so it is set before the panel opens; it must
    // be empty again at the end.
    w.ps->preSwitchMenuName = GetParam().from;
    w.Open(UITool::GameMenuPanel, UITool::NewAchimentShowPanel);
    // Gives the row time to finish growing; its scale is checked to be exactly 1 below.
    w.Run(1);
    engine::GameObject* row = w.notice().rows.at(0).Get();
    EXPECT_TRUE(row->ActiveSelf());
    EXPECT_FLOAT_EQ(row->transform.LocalScale().x, 1);
    EXPECT_EQ(row->Find("GetImage/BonusText")->GetComponent<engine::Text>()->text, "+10");
    w.notice().GetTheGameNewAchimet();
    w.notice().GetTheGameNewAchimet();  // a second press during the fade
    w.Run(1);
    // The second press must add nothing: 10 and not 20.
    EXPECT_EQ(w.Diamonds(), 10);
    EXPECT_TRUE(w.save().IsAchievementLocked(kLevel5));
    EXPECT_FALSE(w.save().IsAchievementLocked(kLevel1)) << "the lower tier stays in All";
    // Tier 30 was collected ahead of tier 29, so the group falls back to the lower one, which is
    // still unpaid.
    EXPECT_EQ(w.groups().Current(w.groups().IndexOf(kLevelGroup))->id, kLevel1);
    EXPECT_TRUE(w.Shown(GetParam().next));
    EXPECT_FALSE(w.Shown(UITool::NewAchimentShowPanel));
    EXPECT_TRUE(w.ps->preSwitchMenuName.empty());
    // The new baseline: nothing more is reported until a further tier is reached.
    EXPECT_FALSE(w.board().IsTheGameGetNewAchiment());
    // Five more levels make ten in all, which reaches the next tier.
    for (int i = 0; i < 5; ++i) EventManager::TriggerEvent(EVENT_TYPE::OnGameFinishLevel);
    EXPECT_TRUE(w.board().IsTheGameGetNewAchiment());
    EXPECT_EQ(w.groups().Reported(kLevelGroup)->id, kLevel10);
}

// Only the success screen leads back to the game menu. The continue screen and an empty name both
// end at the defeat panel.
INSTANTIATE_TEST_SUITE_P(
    From, NewTierNoticeTest,
    ::testing::Values(NoticeCase{UITool::SucceedMenuPanel, UITool::GameMenuPanel},
                      NoticeCase{UITool::ContinuedLifeMenuPanel, UITool::DefeatedMenuPanel},
                      NoticeCase{"", UITool::DefeatedMenuPanel}));

TEST(AchievementPanelTest, ALevelReportsAtMostThreeGroupsAndNotAGroupWithEveryTierReached) {
    AchievementWorld w;
    w.board().InitTheGameNewAchiment();
    // Four different groups reach a tier here, one more than the list may hold.
    w.Count(kLevel1, 1);
    w.Count(53, 10);
    w.Count(42, 100);
    w.Count(20, 1);
    ASSERT_TRUE(w.board().IsTheGameGetNewAchiment());
    EXPECT_EQ(w.groups().ShowTheGameAchimentList.size(), 3u);
    // Every remaining tier of a group reached: nothing to name as "the next", not reported.
    AchievementWorld fresh;
    fresh.board().InitTheGameNewAchiment();
    // 1000 is enough for each tier of this run at once, so Reported has no tier to name and
    // returns null.
    fresh.Count(20, 1000);
    EXPECT_FALSE(fresh.board().IsTheGameGetNewAchiment());
    EXPECT_EQ(fresh.groups().Reported(kFiveGroup), nullptr);
}

TEST(AchievementPanelTest, TappingTheWornMineRowStepsThroughItsGroupsTitles) {
    AchievementWorld w;
    // Five levels reach both tiers collected below; the second call finds 30 at position 0 because
    // 29 has left the list.
    w.Count(kLevel1, 5);
    AchievementGroups& g = w.groups();
    g.CollectTier(g.IndexOf(kLevelGroup), 0);  // 29
    g.CollectTier(g.IndexOf(kLevelGroup), 0);  // 30
    w.Open(UITool::MainMenuPanel, UITool::AchimentMenuPanel);
    w.board().OnClickMineTab();
    w.Run(0.1);
    // A row's object is named after the id of the title it shows. Hidden rows are passed over, as
    // they may still carry a name.
    auto rowNamed = [&](int id) -> engine::GameObject* {
        for (auto& r : w.board().mineObjList)
            if (r.Get() && r->ActiveSelf() && r->name == std::to_string(id)) return r.Get();
        return nullptr;
    };
    engine::GameObject* row = rowNamed(kLevel5);
    ASSERT_NE(row, nullptr) << "a group shows its highest title";
    EXPECT_TRUE(row->Find("SwitchableImage")->ActiveSelf());
    EXPECT_TRUE(row->Find("IconImage/NewImage")->ActiveSelf());
    w.board().OnClickMineRow(row);  // not worn yet: wear what it shows
    EXPECT_EQ(w.player().achievement_equiped, kLevel5);
    // Wearing a title also clears its "new" mark.
    EXPECT_FALSE(w.save().IsNewAchiment(kLevel5));
    // With two titles in the group the taps go round: 30, then 29, then 30 again.
    w.board().OnClickMineRow(row);
    EXPECT_EQ(w.player().achievement_equiped, kLevel1);
    w.board().OnClickMineRow(row);
    EXPECT_EQ(w.player().achievement_equiped, kLevel5);
    EXPECT_TRUE(row->Find("Icon")->ActiveSelf());
    // The worn mark has moved away from the default title's row; one title is worn at a time.
    EXPECT_FALSE(rowNamed(kDefaultTitle)->Find("Icon")->ActiveSelf());
    EXPECT_EQ(w.rt.Find(kMainTitle)->GetComponent<engine::UIImage>()->sprite, "cj_30");
    EXPECT_EQ(w.analytics.Calls().back().name, "ChangeName");
}

}  // namespace
}  // namespace tw::testing
