/*
 * Checks the piggy bank from filling to payout: juice events on the bus add diamonds to the
 * player's record, and collecting moves them to the balance and reports the amount. Further tests
 * cover the counters that hide during a level, the bank's place on the defeat screen and the
 * layout of plates in rows.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/rewards/UIPigBank.h"
#include "game/screens/UITool.h"
#include "tests/game/screens/ResultsWorld.h"

namespace tw::testing {
namespace {

UIPigBank* Bank(ResultsWorld& w) {
    return w.rt.Find("Canvas/PigBank")->GetComponent<UIPigBank>();
}

// Amounts are compared as text. The count check comes before at(), which would throw for an event
// without the attribute.
int Gets(ResultsWorld& w, const std::string& diamonds) {
    int n = 0;
    for (const auto& e : w.analytics.Calls())
        if (e.name == "PiggyBank_Get" && e.attributes.count("diamonds") &&
            e.attributes.at("diamonds") == diamonds)
            ++n;
    return n;
}

TEST(UIPigBankTest, AFirstStartFillsTheBankWithItsStartingContent) {
    ResultsWorld w;
    const int start = Global::Singleton().configManager->gameConfig.pigbank_default.value;
    EXPECT_EQ(w.player().bank.GetValue(), start);
    EXPECT_EQ(w.player().bankBuyed.GetValue(), -1);
}

TEST(UIPigBankTest, EachJuiceAddsTwoAndCollectingPaysTheBankOnce) {
    ResultsWorld w;
    w.player().bank.SetValue(0);
    // The event's argument does not set the amount: 3, 5 and 8 each add 2, which makes 6.
    for (int juice : {3, 5, 8}) EventManager::TriggerEvent(EVENT_TYPE::OnJuiceGet, juice);
    EXPECT_EQ(w.player().bank.GetValue(), 6);
    const int diamonds = w.save().GetDiamond();
    UIPigBank* bank = Bank(w);
    bank->OnClickMainBtn(bank->btnMain.Get());
    EXPECT_EQ(bank->bankText->text, "6");
    bank->OnClickCollect();
    EXPECT_EQ(w.save().GetDiamond(), diamonds + 6);
    EXPECT_EQ(w.player().bank.GetValue(), 0);
    EXPECT_FALSE(bank->mainPanel->ActiveSelf());
    // An empty bank pays nothing but is still reported.
    bank->OnClickMainBtn(bank->btnMain.Get());
    bank->OnClickCollect();
    EXPECT_EQ(w.save().GetDiamond(), diamonds + 6);
    EXPECT_EQ(Gets(w, "6"), 1);
    // Both payouts are counted by amount, so the empty one must appear as "0" and must not repeat
    // the "6".
    EXPECT_EQ(Gets(w, "0"), 1);
}

TEST(UIPigBankTest, TheCountersHideDuringALevelAndComeBackWhenItEnds) {
    ResultsWorld w;
    auto* coin = w.rt.Find("Canvas/BasePanel/Panel/GoldPanel/Coin");
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // The counter is hidden by scaling it to 0, not by switching the object off, so the scale is
    // what has to be checked.
    EXPECT_EQ(coin->transform.LocalScale().x, 0);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed, 1);
    EXPECT_EQ(coin->transform.LocalScale().x, 1);
}

TEST(UIPigBankTest, TheDefeatScreenShowsTheBankInThePlaceOfShare) {
    ResultsWorld w;
    UIPigBank* bank = Bank(w);
    auto* display = bank->defeatBankText->gameObject().Parent()->Parent();
    EXPECT_EQ(display->Parent()->name, "ShareButton");
}

struct PlateCase {
    int k, n;
    float x, y;
};

class PlatePositionTest : public ::testing::TestWithParam<PlateCase> {};

// k is the plate's index and n the number of plates. Columns are 260 apart and rows 336 apart, and
// a short row is centred: with 5 plates, plate 3 starts a row of two and lands at -130, -168.
// Three plates already use the upper of two row heights, 168, where one or two sit at 0.
TEST_P(PlatePositionTest, RowsOfThree) {
    const PlateCase c = GetParam();
    const engine::Vector2 p = UIPigBank::PlatePosition(c.k, c.n);
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Plates, PlatePositionTest,
                         ::testing::Values(PlateCase{0, 1, 0, 0}, PlateCase{0, 2, -130, 0},
                                           PlateCase{1, 2, 130, 0}, PlateCase{2, 3, 260, 168},
                                           PlateCase{3, 4, 0, -168}, PlateCase{3, 5, -130, -168},
                                           PlateCase{0, 7, -260, 336}, PlateCase{4, 7, 0, 0},
                                           PlateCase{6, 7, 0, -336}, PlateCase{7, 9, 0, -336}));

}  // namespace
}  // namespace tw::testing
