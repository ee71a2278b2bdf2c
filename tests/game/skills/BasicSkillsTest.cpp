#include <gtest/gtest.h>

#include <algorithm>

#include "game/skills/SkillComboExtra.h"
#include "tests/game/skills/SkillWorld.h"

using namespace tw;
using tw::skilltest::Flight;
using tw::skilltest::SkillWorld;

namespace {

std::vector<float> StartXs(SkillWorld& w) {
    std::vector<float> xs;
    for (Knife* k : w.Waiting()) xs.push_back(k->transform().Position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Fans and parallel knives differ only in their geometry: the knives stand beside the launch
// position when the skill gets ready and fly to their own ends; only the launcher's knife is
// judged, so a fan that cuts nothing costs exactly one life.
struct SpreadCase {
    int weapon;
    std::vector<float> startX;
    std::vector<float> endX;
};

class SpreadSkillTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadSkillTest, KnivesStandBesideTheLauncherAndFlyToTheirEnds) {
    const SpreadCase& c = GetParam();
    SkillWorld w(c.weapon);
    w.Start({"p_far", "p_far"});
    w.Charge();
    std::vector<float> starts = StartXs(w);
    ASSERT_EQ(starts.size(), c.startX.size());
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], c.startX[i], 1e-4) << i;
    int lives = w.Lives();
    w.StartWatching();
    w.Tap();
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    w.Run(0.5);
    std::vector<Flight> flights = w.Flights();
    ASSERT_EQ(flights.size(), c.endX.size());
    std::vector<float> ends;
    for (auto& f : flights) ends.push_back(f.last.x);
    std::sort(ends.begin(), ends.end());
    for (size_t i = 0; i < ends.size(); ++i) {
        EXPECT_NEAR(ends[i], c.endX[i], 0.1) << i;
        EXPECT_NEAR(flights[i].last.y, 12, 0.2) << i;
    }
    // Several knives flew, one throw was judged: one life, no energy.
    EXPECT_EQ(w.Lives(), lives - 1);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameLifeChange), 1u);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    // Every knife of the fan went back to the pool.
    EXPECT_EQ(w.CountNamed(flights[0].knife->gameObject().name, true), 1);  // the next one
}

INSTANTIATE_TEST_SUITE_P(Fans, SpreadSkillTest,
                         ::testing::Values(SpreadCase{12, {-0.2f, 0.2f}, {-1.4873f, 1.4873f}},
                                           SpreadCase{
                                               11, {-0.35f, 0, 0.35f}, {-6.868446f, 0, 6.868446f}},
                                           SpreadCase{10,
                                                      {-0.675f, -0.225f, 0.225f, 0.675f},
                                                      {-6.868446f, -1.4873f, 1.4873f, 6.868446f}},
                                           // side by side: straight up from where each knife stands
                                           SpreadCase{9, {-0.5f, 0.5f}, {0, 0.5f}},
                                           SpreadCase{8, {-0.9f, 0, 0.9f}, {-0.9f, 0, 0.9f}}));

TEST(BasicSkillsTest, AFanIsOneHitWhenOnlyAnExtraKnifeCuts) {
    SkillWorld w(11);
    w.Start({"p_fanleft", "p_far"});
    w.Charge();
    int lives = w.Lives();
    w.Tap();
    w.Run(0.5);
    EXPECT_EQ(w.CutCount(), 1);
    EXPECT_EQ(w.Lives(), lives);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
    EXPECT_EQ(w.skill().energy.GetValue(), 0);  // a skill throw charges nothing
    EXPECT_EQ(w.gm->GetScore(), 1);
}

TEST(BasicSkillsTest, PreparedExtraKnivesVanishWhenTheWaveEndsBeforeTheTap) {
    for (int weapon : {11, 8}) {
        SkillWorld w(weapon);
        w.Start({"p_col", "p_col"});
        w.Charge();
        std::vector<Knife*> waiting = w.Waiting();
        ASSERT_EQ(waiting.size(), 3u) << weapon;
        // The wave is finished by other means (a knife already in the air) before the tap.
        for (auto& f : w.piece()->fruits) f->OnCut();
        w.gm->CheckGameWin();
        w.Step();
        int removed = 0;
        for (Knife* k : waiting) removed += k->removed ? 1 : 0;
        EXPECT_EQ(removed, 1) << weapon;  // the launcher's knife went with the board
        w.Run(1.6);
        removed = 0;
        for (Knife* k : waiting) removed += k->removed ? 1 : 0;
        EXPECT_EQ(removed, 3) << weapon;
        // Still ready: the knife put up for the next wave is prepared afresh.
        EXPECT_EQ(w.Waiting().size(), 3u) << weapon;
    }
}

TEST(BasicSkillsTest, ASkillThrowFiresOnlyWhenTheSkillWasReadyAsTheKnifeWentUp) {
    SkillWorld w(11);
    w.Start({"p_far", "p_far"});
    EXPECT_EQ(w.Waiting().size(), 1u);
    w.StartWatching();
    w.Tap();
    w.Run(0.5);
    EXPECT_EQ(w.Flights().size(), 1u);
}

// Rows: the knives follow one another up the same line, 0.06 s apart; the last judges.
class RowSkillTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RowSkillTest, KnivesFollowOneAnotherAndTheLastJudgesTheRow) {
    auto [weapon, count] = GetParam();
    SkillWorld w(weapon);
    w.Start({"p_two", "p_far"});
    w.Charge();
    int lives = w.Lives();
    w.StartWatching();
    double tap = w.Now();
    w.Tap();
    w.Run(0.6);
    std::vector<Flight> flights = w.Flights();
    ASSERT_EQ(static_cast<int>(flights.size()), count);
    std::sort(flights.begin(), flights.end(),
              [](const Flight& a, const Flight& b) { return a.startTime < b.startTime; });
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(flights[i].startTime - tap, 0.06 * i, 1.5 / 60) << i;
        EXPECT_NEAR(flights[i].last.x, 0, 1e-3);
    }
    // Only the first knife found fruits; the row still counts as one hit.
    EXPECT_EQ(w.CutCount(), 2);
    EXPECT_EQ(w.Lives(), lives);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnKnifeEnd), static_cast<size_t>(count));
}

INSTANTIATE_TEST_SUITE_P(Rows, RowSkillTest,
                         ::testing::Values(std::pair{14, 2}, std::pair{3, 3}, std::pair{13, 4}));

TEST(BasicSkillsTest, ARowThatCutsNothingCostsOneLife) {
    SkillWorld w(13);
    w.Start({"p_far", "p_far"});
    w.Charge();
    int lives = w.Lives();
    w.Tap();
    w.Run(0.7);
    EXPECT_EQ(w.Lives(), lives - 1);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameLifeChange), 1u);
}

TEST(BasicSkillsTest, TheSnakeZigzagsOverTheBoardAndIsJudgedAsANormalThrow) {
    SkillWorld w(7);
    w.Start({"p_side", "p_far"});
    w.Charge();
    w.StartWatching();
    w.Tap();
    w.Run(0.5);
    std::vector<Flight> flights = w.Flights();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_LT(flights[0].minX, -1.8f);
    EXPECT_GT(flights[0].maxX, 1.8f);
    EXPECT_GT(flights[0].maxY, 11.5f);  // the curve ends at y 13
    // The zigzag reaches the fruits at x = +-3 only with its knife's reach; whatever it cut
    // is judged as a plain throw, so a hit charges energy again.
    if (w.CutCount() > 0)
        EXPECT_EQ(w.skill().energy.GetValue(), 1);
    else
        EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameLifeChange), 1u);
}

TEST(BasicSkillsTest, TheSnakeKnifeCutsWhatLiesOnItsCurve) {
    SkillWorld w(7);
    w.Start({"p_side", "p_far"});
    w.Charge();
    // Put a fruit where the curve turns: (2, -2) is the second point of the zigzag.
    Fruit* a = w.FruitNamed("a");
    ASSERT_NE(a, nullptr);
    SkillWorld::Place(*a, {2, -2, 0});
    w.Tap();
    w.Run(0.5);
    EXPECT_TRUE(a->IsRemove());
    EXPECT_EQ(w.skill().energy.GetValue(), 1);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
}

TEST(BasicSkillsTest, TheBackKnifeCutsOnItsWayDownAndIsJudgedAtTheLaunchPosition) {
    SkillWorld w(6);
    w.Start({"p_side", "p_far"});
    w.Charge();
    Fruit* a = w.FruitNamed("a");
    ASSERT_NE(a, nullptr);
    w.StartWatching();
    double tap = w.Now();
    w.Tap();
    w.Run(0.33);  // up at the end of the board: nothing cut, nothing judged yet
    EXPECT_EQ(w.CutCount(), 0);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnKnifeEnd), 0u);
    SkillWorld::Place(*a, {0, 1, 0});
    w.Run(0.4);
    EXPECT_TRUE(a->IsRemove());
    auto ends = w.events->Of(EVENT_TYPE::OnKnifeEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time - tap, 0.6, 3.0 / 60);
    EXPECT_NEAR(w.Flights()[0].last.y, -5, 0.2);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
    EXPECT_EQ(w.gm->GetScore(), 1);
    // A plain judgement: the hit charges one unit.
    EXPECT_EQ(w.skill().energy.GetValue(), 1);
}

TEST(BasicSkillsTest, TheBigKnifeGrowsOnTheLauncherAndFliesEnlarged) {
    SkillWorld w(2);
    w.Start({"p_col", "p_col"});
    w.Charge();
    Knife* k = w.launcher().currentKnife.Get();
    ASSERT_NE(k, nullptr);
    EXPECT_NEAR(k->transform().LocalScale().x, 2, 1e-3);
    w.Tap();
    w.Run(0.1);
    EXPECT_NEAR(k->transform().LocalScale().x, 2, 1e-3);
    w.Run(0.4);
    EXPECT_EQ(w.CutCount(), 3);
    EXPECT_EQ(w.skill().energy.GetValue(), 1);  // judged as a normal throw
    w.Run(1.6);                                 // the next wave
    Knife* next = w.launcher().currentKnife.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->transform().LocalScale().x, 1, 1e-3);
}

// Combo bonuses differ by skill id: coins for one, points for the other; they apply to every
// throw's end once the skill has fired.
struct ComboCase {
    int weapon;
    int coins;
    int points;
};

class ComboSkillTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboSkillTest, BonusOnlyAfterTheFirstFiring) {
    const ComboCase& c = GetParam();
    SkillWorld w(c.weapon);
    w.Start({"p_col", "p_col", "p_col", "p_col"});
    int coins = w.player().coin.GetValue();
    // Before any firing: three cuts score 1 + 2 + 3 and pay nothing more.
    w.Tap();
    w.Run(0.45);
    EXPECT_EQ(w.gm->GetScore(), 6);
    EXPECT_EQ(w.player().coin.GetValue(), coins);
    w.Run(1.6);  // next wave
    w.skill().ClearEnergy();
    w.Charge();
    w.Tap();  // the special throw itself
    w.Run(0.45);
    EXPECT_EQ(w.gm->GetScore(), 12 + c.points);
    EXPECT_EQ(w.player().coin.GetValue(), coins + c.coins);
    w.Run(1.6);
    w.Tap();  // a plain throw after the firing earns the bonus too
    w.Run(0.45);
    EXPECT_EQ(w.gm->GetScore(), 18 + 2 * c.points);
    EXPECT_EQ(w.player().coin.GetValue(), coins + 2 * c.coins);
}

INSTANTIATE_TEST_SUITE_P(Combos, ComboSkillTest,
                         ::testing::Values(ComboCase{4, SkillComboExtra::kCoinBonus, 0},
                                           ComboCase{5, 0, SkillComboExtra::kScoreBonus}));

}  // namespace
