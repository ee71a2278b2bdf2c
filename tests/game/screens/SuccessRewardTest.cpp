#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/Managers.h"
#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/UITool.h"
#include "tests/game/screens/ResultsWorld.h"

namespace tw::testing {
namespace {

// One level as the bus tells it: its waves, what each paid and what was spent meanwhile.
struct PaidLevel {
    const char* name;
    int waves;
    int coinsPerWave;
    int spent;  // coins spent during the level (a purchase is no reward)
    int lastWaveDiamonds;
    const char* coinsShown;     // "" when the coin pill is hidden
    const char* diamondsShown;  // "" when the diamond pill is hidden
};

class SuccessRewardTest : public ::testing::TestWithParam<PaidLevel> {};

TEST_P(SuccessRewardTest, TheSuccessScreenShowsWhatTheLevelPaid) {
    const PaidLevel& c = GetParam();
    ResultsWorld w;
    SaveManager* save = Managers::Save();
    ASSERT_NE(save, nullptr);
    // An earlier level's pay is no part of this one's.
    EventManager::TriggerEvent(EVENT_TYPE::OnStatsStartPiece, EventArg(1));
    save->ChangeCoin(50, "unknown");
    save->ChangeDiamond(7);
    for (int wave = 1; wave <= c.waves; ++wave) {
        EventManager::TriggerEvent(EVENT_TYPE::OnStatsStartPiece, EventArg(wave));
        if (c.coinsPerWave) save->ChangeCoin(c.coinsPerWave, "unknown");
    }
    if (c.spent) save->ChangeCoin(-c.spent, "unknown");
    w.Open(UITool::SucceedMenuPanel);
    // The last wave's diamonds land while the screen is up.
    if (c.lastWaveDiamonds) save->ChangeDiamond(c.lastWaveDiamonds);
    w.Step();

    for (const auto& [pill, shown] :
         {std::pair{"Coins", c.coinsShown}, std::pair{"Diamonds", c.diamondsShown}}) {
        engine::GameObject* go = w.Panel(UITool::SucceedMenuPanel + "/Reward/" + pill);
        ASSERT_NE(go, nullptr) << pill;
        EXPECT_EQ(go->ActiveSelf(), *shown != '\0') << pill;
        if (*shown) {
            EXPECT_EQ(go->Find("Text")->GetComponent<engine::Text>()->text, shown);
        }
    }
    // A pill alone sits in the middle of the row.
    if (!*c.coinsShown || !*c.diamondsShown) {
        const char* alone = *c.coinsShown ? "Coins" : "Diamonds";
        auto* r = w.Panel(UITool::SucceedMenuPanel + "/Reward/" + alone)
                      ->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(r->AnchoredPosition().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SuccessRewardTest,
                         ::testing::Values(PaidLevel{"coins_and_diamonds", 3, 2, 0, 3, "+6", "+3"},
                                           PaidLevel{"spending_is_no_reward", 2, 2, 100, 3, "+4",
                                                     "+3"},
                                           PaidLevel{"diamonds_only", 1, 0, 0, 3, "", "+3"},
                                           PaidLevel{"coins_only", 2, 2, 0, 0, "+4", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tw::testing
