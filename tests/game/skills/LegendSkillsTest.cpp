/*
 * Plays throws with weapons 33, 19 and 34 in a simulated game that steps 60 times a second, and
 * checks how each skill changes the knife, when a throw is judged and what it earns or costs. A
 * test builds its own world, starts it with named boards, taps, runs time forward and then reads
 * events, lives, score and energy. Where the special throw is wanted, the skill has to be charged
 * before the tap, because an uncharged weapon makes its normal throw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/skills/Bullet.h"
#include "game/skills/SkillLegendFan.h"
#include "game/skills/SkillLegendLightning.h"
#include "game/skills/SkillLegendPoker.h"
#include "tests/game/skills/SkillWorld.h"

using namespace tw;
using tw::skilltest::Flight;
using tw::skilltest::SkillWorld;

namespace {

// The charged knife is changed while it still waits on the launcher, so the checks before the tap
// cover the preparation and those after the flight cover its undoing.
TEST(LegendSkillsTest, TheFanBladeFliesSlowlyWithItsBladeThenTheKnifeFliesIn04) {
    SkillWorld w(33);
    w.Start({"p_col", "p_col", "p_col"});
    w.Charge();
    Knife* k = w.launcher().currentKnife.Get();
    ASSERT_NE(k, nullptr);
    // The blade hangs below the knife's own object, so the path is built from that knife's name;
    // the knife's own picture is off while the blade shows.
    engine::GameObject* blade = w.rt.Find("game/knifeRoot/" + k->gameObject().name + "/legend_fan");
    ASSERT_NE(blade, nullptr);
    EXPECT_TRUE(blade->ActiveInHierarchy());
    EXPECT_FALSE(k->spriteRenderer->Enabled());
    EXPECT_FLOAT_EQ(k->flyTime, 1.5f);
    double tap = w.Now();
    w.Tap();
    w.Run(1.0);
    // At 1.0 s a knife with the normal flight time would long be judged. This one must still be in
    // the air, carrying its blade.
    EXPECT_EQ(blade->Parent(), &k->gameObject());
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnKnifeEnd), 0u);
    w.Run(0.6);
    auto ends = w.events->Of(EVENT_TYPE::OnKnifeEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time - tap, 1.5, 2.0 / 60);
    // The knife object is reused, so the blade, the slow flight time and the rotation must not
    // stay with it once the throw is judged.
    EXPECT_FALSE(blade->ActiveSelf());
    EXPECT_FLOAT_EQ(k->flyTime, 0.4f);
    EXPECT_TRUE(k->rotate);
    // The blade's knife is judged like a plain throw: its hit charges one unit.
    EXPECT_EQ(w.CutCount(), 3);
    EXPECT_EQ(w.skill().energy.GetValue(), 1);
}

// Without a flight no end of throw can undo the preparation, so losing the game has to do it. The
// flight time reads 0.3 here, not the 0.4 found after a completed blade throw.
TEST(LegendSkillsTest, ABladeKnifeThatNeverFliesGetsItsPictureBackAtTheRevert) {
    SkillWorld w(33);
    w.Start({"p_col", "p_col"});
    w.Charge();
    Knife* k = w.launcher().currentKnife.Get();
    ASSERT_NE(k, nullptr);
    EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed, EventArg(1));
    w.Step();
    EXPECT_TRUE(k->spriteRenderer->Enabled());
    EXPECT_FLOAT_EQ(k->flyTime, 0.3f);
    EXPECT_EQ(w.CountNamed("legend_fan", true), 0);
}

// Each volley sends one card along each of three lines, so the nine flights can be grouped by
// start time or by end position; the test does both.
TEST(LegendSkillsTest, PokerThrowsNineCardsInThreeVolleysAndOnlyTheMiddleCardJudges) {
    SkillWorld w(19);
    w.Start({"p_far", "p_far"});
    w.Charge();
    std::vector<Knife*> cards = w.Waiting();
    ASSERT_EQ(cards.size(), 3u);
    for (Knife* c : cards) {
        const std::string& s = c->spriteRenderer->SpriteName();
        // This check has to stop the test before the number is read: the prefix is seven
        // characters long, so "dao_19_12" leaves "12", while a name without a number would make
        // stoi throw.
        ASSERT_EQ(s.rfind("dao_19_", 0), 0u) << s;
        int n = std::stoi(s.substr(7));
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 12);
    }
    int lives = w.Lives();
    w.StartWatching();
    double tap = w.Now();
    w.Tap();
    w.Run(0.6);
    std::vector<Flight> flights = w.Flights();
    ASSERT_EQ(flights.size(), 9u);
    std::vector<double> starts;
    for (auto& f : flights) starts.push_back(f.startTime - tap);
    std::sort(starts.begin(), starts.end());
    // Three at the tap, three 0.02 s later, three 0.04 s later; a volley's knives come out
    // of the pool on the frame its time falls in and move from the next one.
    for (int v = 0; v < 3; ++v) {
        // The starts are sorted, so entries 0 to 2, 3 to 5 and 6 to 8 are the volleys, and an
        // equal first and last entry means all three cards left together.
        EXPECT_DOUBLE_EQ(starts[v * 3], starts[v * 3 + 2]) << v;
        if (v > 0) {
            EXPECT_GT(starts[v * 3], starts[v * 3 - 1]) << v;
            // A volley may begin late by whole frames, so the limit is 0.02 plus two and a half
            // frames, about 0.062 s.
            EXPECT_LE(starts[v * 3] - starts[v * 3 - 1], 0.02 + 2.5 / 60) << v;
        }
    }
    EXPECT_LE(starts[0], 2.5 / 60);
    EXPECT_LE(starts[8] - starts[0], 0.04 + 2.5 / 60);
    std::vector<float> ends;
    for (auto& f : flights) ends.push_back(f.last.x);
    std::sort(ends.begin(), ends.end());
    for (int j = 0; j < 3; ++j) {
        // The factor is the sideways shift per unit of height and 17 is the rise from y -5 to y
        // 12, so the lines end near x -3, 0 and 3.
        float x = 0.17632698f * static_cast<float>(j - 1) * 17;
        // Sorting by x puts the three cards of one line next to each other, so here j counts lines
        // and v the cards on a line.
        for (int v = 0; v < 3; ++v) EXPECT_NEAR(ends[j * 3 + v], x, 0.1) << j << " " << v;
    }
    // Nine cards missed, one throw was judged.
    EXPECT_EQ(w.Lives(), lives - 1);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameLifeChange), 1u);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
}

TEST(LegendSkillsTest, PokerPutsTheNextKnifeUpLateAndGivesCardsTheirPictureBack) {
    SkillWorld w(19);
    w.Start({"p_far", "p_far"});
    w.Charge();
    double tap = w.Now();
    w.Tap();
    double up = -1;
    // Waits at most 90 steps, 1.5 s. If no knife comes up, the time stays at -1 and the comparison
    // below fails instead of the loop running on.
    for (int i = 0; i < 90 && up < 0; ++i) {
        w.Step();
        if (w.launcher().currentKnife) up = w.Now();
    }
    // The usual wait for the next knife is 0.1 s, as the second throw shows; the special throw
    // adds 0.8 s to it.
    EXPECT_NEAR(up - tap, 0.8 + 0.1, 1.5 / 60);
    Knife* next = w.launcher().currentKnife.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->spriteRenderer->SpriteName(), "dao_19");
    std::vector<Knife*> all;
    engine::Runtime::Current().Roots();
    for (auto& r : w.rt.Roots()) r->GetComponentsInChildren(all, true);
    // Cards are ordinary knives of the pool with another picture. One that kept its card picture
    // would later come up as a plain knife looking like a card.
    for (Knife* k : all) EXPECT_EQ(k->spriteRenderer->SpriteName(), "dao_19");
    // A normal throw of the same weapon has no extra delay.
    w.Tap();
    double t2 = w.Now();
    up = -1;
    for (int i = 0; i < 60 && up < 0; ++i) {
        w.Step();
        if (w.launcher().currentKnife) up = w.Now();
    }
    EXPECT_NEAR(up - t2, 0.1, 1.5 / 60);
}

// Only the middle card judges, yet a cut by a side card must save the life, so the cards' hits
// have to be counted together.
TEST(LegendSkillsTest, PokerCardsThatHitMakeTheThrowAHit) {
    SkillWorld w(19);
    w.Start({"p_fanleft", "p_far"});
    // On the line of the left card of a volley: from (-0.6, -5) towards (-3, 12).
    Fruit* a = w.FruitNamed("a");
    ASSERT_NE(a, nullptr);
    SkillWorld::Place(*a, {-0.6f - 2.9975586f * 6 / 17, 1, 0});
    w.Charge();
    int lives = w.Lives();
    w.Tap();
    w.Run(0.6);
    EXPECT_TRUE(a->IsRemove());
    EXPECT_EQ(w.Lives(), lives);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
}

// Unlike a gun, which is busy until its tap is judged, the wand is ready again as soon as the tap
// returns. The cuts are checked before any step, so they too must happen inside the tap.
TEST(LegendSkillsTest, LightningTapsRepeatAtOnceEachBoltLasting01) {
    SkillWorld w(34);
    w.Start({"p_colfar", "p_far"});
    Knife* wand = w.launcher().currentKnife.Get();
    ASSERT_NE(wand, nullptr);
    auto* skill = dynamic_cast<SkillLegendLightning*>(w.skill().skill.get());
    ASSERT_NE(skill, nullptr);
    engine::GameObject* bolt = &skill->bullet_little->gameObject();
    EXPECT_FALSE(bolt->ActiveSelf());
    w.Tap();
    EXPECT_TRUE(wand->ready);
    EXPECT_TRUE(bolt->ActiveSelf());
    EXPECT_EQ(w.CutCount(), 2);  // both fruits stand in the bolt
    EXPECT_EQ(w.gm->GetScore(), 1 + 2);
    w.Run(0.05);
    // The checks at 0.05 s and 0.15 s enclose the bolt's life of 0.1 s.
    EXPECT_TRUE(bolt->ActiveSelf());
    w.Run(0.1);
    EXPECT_FALSE(bolt->ActiveSelf());
    EXPECT_EQ(w.skill().energy.GetValue(), 1);
    EXPECT_EQ(w.launcher().currentKnife.Get(), wand);
}

// The wand stays up between taps, so each empty bolt must be judged by itself: two taps cost two
// lives.
TEST(LegendSkillsTest, ALightningBoltThatStrikesNothingCostsOneLife) {
    SkillWorld w(34);
    w.Start({"p_far", "p_far"});
    int lives = w.Lives();
    w.Tap();
    w.Run(0.2);
    EXPECT_EQ(w.Lives(), lives - 1);
    w.Tap();
    w.Run(0.2);
    EXPECT_EQ(w.Lives(), lives - 2);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
}

TEST(LegendSkillsTest, TheSpecialBoltChainsToOneNeighbourThatAddsNoScore) {
    SkillWorld w(34);
    w.Start({"p_chain", "p_far"});
    w.Charge();
    auto* skill = dynamic_cast<SkillLegendLightning*>(w.skill().skill.get());
    ASSERT_NE(skill, nullptr);
    // This effect shows only while the special bolt is waiting; it must be gone once the bolt has
    // fired.
    EXPECT_TRUE(w.rt.Find("game/knifeRoot/lightning_stay")->ActiveSelf());
    Fruit* a = w.FruitNamed("a");
    Fruit* b = w.FruitNamed("b");
    Fruit* c = w.FruitNamed("c");
    Fruit* d = w.FruitNamed("d");
    w.Tap();
    w.Step();
    EXPECT_TRUE(a->IsRemove());
    EXPECT_TRUE(b->IsRemove());   // first neighbour in list order, within 3 units
    EXPECT_FALSE(c->IsRemove());  // also within reach, but only one is chained
    EXPECT_FALSE(d->IsRemove());
    // The struck fruit scores 1. Had the chained one counted as a second cut of the throw, the
    // score would be 1 + 2 = 3.
    EXPECT_EQ(w.gm->GetScore(), 1);
    EXPECT_FALSE(w.rt.Find("game/knifeRoot/lightning_stay")->ActiveSelf());
    w.Run(0.3);
    EXPECT_FALSE(skill->bullet_big->gameObject().ActiveSelf());
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnKnifeEnd), 1u);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);  // the special bolt charges nothing
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
}

TEST(LegendSkillsTest, NoNeighbourWithinReachMeansNoChain) {
    SkillWorld w(34);
    w.Start({"p_chain", "p_far"});
    // Moves both neighbours out of the 3 unit reach before the bolt fires, leaving the directly
    // struck fruit as the only cut.
    SkillWorld::Place(*w.FruitNamed("b"), {3.2f, 1, 0});
    SkillWorld::Place(*w.FruitNamed("c"), {2.8f, 4.2f, 0});
    w.Charge();
    w.Tap();
    w.Run(0.3);
    EXPECT_EQ(w.CutCount(), 1);
}

}  // namespace
