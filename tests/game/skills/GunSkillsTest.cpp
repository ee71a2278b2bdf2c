#include <gtest/gtest.h>

#include <cmath>

#include "game/skills/Bullet.h"
#include "game/skills/SkillGunBase.h"
#include "tests/game/skills/SkillWorld.h"

using namespace tw;
using tw::skilltest::SkillWorld;

namespace {

// The hit bodies of the shots out on the board, as they appear frame by frame.
struct ShotLog {
    struct Shot {
        double time;
        float angle;  // degrees from straight up, as placed over its line
    };
    std::vector<Shot> shots;
    std::set<engine::GameObject*> seen;

    void Watch(SkillWorld& w) {
        std::vector<Bullet*> all;
        w.knifeRoot().GetComponentsInChildren(all);
        std::set<engine::GameObject*> now;
        for (Bullet* b : all) {
            engine::GameObject* go = &b->gameObject();
            if (go->name != "bullet") continue;
            now.insert(go);
            if (seen.count(go)) continue;
            float z = go->transform.EulerAngles().z;
            float fromUp = std::remainder(z - 180.f, 360.f);
            shots.push_back({w.Now(), fromUp});
        }
        seen = now;
    }
};

void RunWatching(SkillWorld& w, ShotLog& log, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
        w.Step();
        log.Watch(w);
    }
}

// The guns differ only in their constants: shots per tap, bullets per shot, spacing, spread.
struct GunCase {
    int weapon;
    int bullets;             // hit bodies per tap
    std::vector<double> at;  // when each appears after the tap
    float spread;            // largest sideways end offset of a scattered bullet
    double judgedAt;         // the tap's end of flight
};

class GunTest : public ::testing::TestWithParam<GunCase> {};

TEST_P(GunTest, EveryTapFiresItsShotsAndTheGunStaysOnTheLauncher) {
    const GunCase& c = GetParam();
    SkillWorld w(c.weapon);
    w.Start({"p_far", "p_far"});
    Knife* gun = w.launcher().currentKnife.Get();
    ASSERT_NE(gun, nullptr);
    ShotLog log;
    int lives = w.Lives();
    double tap = w.Now();
    w.Tap();
    log.Watch(w);
    EXPECT_FALSE(gun->ready);
    RunWatching(w, log, c.judgedAt + 0.1);
    ASSERT_EQ(static_cast<int>(log.shots.size()), c.bullets);
    for (int i = 0; i < c.bullets; ++i) {
        EXPECT_NEAR(log.shots[i].time - tap, c.at[i], 1.5 / 60) << i;
        // The end lies 12 - muzzle y above the muzzle; a sideways offset of s turns the line.
        float maxAngle = std::atan(c.spread / 14.f) * 57.3f + 0.5f;
        EXPECT_LE(std::fabs(log.shots[i].angle), maxAngle) << i;
    }
    EXPECT_NEAR(log.shots[0].angle, 0, 1e-3);  // the first bullet flies straight
    // A shot that cuts nothing is a miss: one life, and the gun is still there.
    auto lifeChanges = w.events->Of(EVENT_TYPE::OnGameLifeChange);
    ASSERT_EQ(lifeChanges.size(), 1u);
    EXPECT_NEAR(lifeChanges[0].time - tap, c.judgedAt, 1.5 / 60);
    EXPECT_EQ(w.Lives(), lives - 1);
    EXPECT_EQ(w.launcher().currentKnife.Get(), gun);
    EXPECT_FALSE(gun->removed);
    EXPECT_TRUE(gun->ready);
    EXPECT_NEAR(gun->transform().Position().y, gun->startPos.y, 1e-3);
    EXPECT_NEAR(gun->transform().EulerAngles().z, 0, 1e-3);  // guns never spin
    // Every hit body and trail went back to the pool.
    EXPECT_EQ(w.CountNamed("bullet", true), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, GunTest,
    ::testing::Values(GunCase{36, 1, {0.05}, 0, 0.4},                  // pistol
                      GunCase{37, 2, {0.05, 0.18}, 0.5f, 0.16 + 0.2},  // machine gun
                      GunCase{35, 2, {0.05, 0.05}, 1.f, 0.4},          // shotgun
                      GunCase{38, 1, {0.05}, 0, 0.4}));                // laser, short shot

TEST(GunSkillsTest, APistolShotCutsEveryFruitOnItsLineAtOnceAndChargesAfterTheShot) {
    SkillWorld w(36);
    w.Start({"p_col", "p_col"});
    double tap = w.Now();
    w.Tap();
    w.Run(0.1);
    auto cuts = w.events->Of(EVENT_TYPE::OnFruitCut);
    ASSERT_EQ(cuts.size(), 3u);
    for (auto& c : cuts) EXPECT_DOUBLE_EQ(c.time, cuts[0].time);
    EXPECT_NEAR(cuts[0].time - tap, 0.05, 1.5 / 60);
    EXPECT_EQ(w.gm->GetScore(), 1 + 2 + 3);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    w.Run(0.25);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    w.Run(0.1);
    EXPECT_EQ(w.skill().energy.GetValue(), 1);  // one unit, when the tap is judged
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnKnifeEnd), 1u);
}

TEST(GunSkillsTest, AGunCanOnlyFireAgainOnceItsTapIsJudged) {
    SkillWorld w(36);
    w.Start({"p_far", "p_far"});
    ShotLog log;
    w.Tap();
    log.Watch(w);
    RunWatching(w, log, 0.2);
    w.Tap();  // still busy with the first tap
    log.Watch(w);
    RunWatching(w, log, 0.3);
    EXPECT_EQ(log.shots.size(), 1u);
    w.Tap();
    log.Watch(w);
    RunWatching(w, log, 0.5);
    EXPECT_EQ(log.shots.size(), 2u);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameLifeChange), 2u);
}

TEST(GunSkillsTest, TheLaserBeamCutsWhatItSweepsForASecondAndIsJudgedOnceWithoutEnergy) {
    SkillWorld w(38);
    w.Start({"p_side", "p_far"});
    w.Charge();
    ASSERT_TRUE(w.skill().CheckSKillReady());
    Fruit* a = w.FruitNamed("a");
    Fruit* b = w.FruitNamed("b");
    SkillWorld::Place(*a, {0, 3, 0});
    double tap = w.Now();
    w.Tap();
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    w.Run(0.1);
    EXPECT_TRUE(a->IsRemove());
    EXPECT_FALSE(b->IsRemove());
    EXPECT_EQ(w.CountNamed("jiguang_long", true), 1);
    w.Run(0.4);
    SkillWorld::Place(*b, {0.3f, 6, 0});  // a fruit turning into the beam
    w.Step(2);
    EXPECT_TRUE(b->IsRemove());
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnKnifeEnd), 0u);
    w.Run(0.6);
    auto ends = w.events->Of(EVENT_TYPE::OnKnifeEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time - tap, 1.0, 2.0 / 60);
    EXPECT_EQ(w.CountNamed("jiguang_long", true), 0);
    EXPECT_EQ(w.gm->GetScore(), 1 + 2);
    EXPECT_EQ(w.skill().energy.GetValue(), 0);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
}

TEST(GunSkillsTest, AGunThatClearsTheWaveLeavesWithTheBoardAndAFreshOneComesUp) {
    SkillWorld w(37);
    w.Start({"p_two", "p_far"});
    w.Tap();
    w.Run(0.5);
    // The first shot cut the whole wave; the tap is judged once, as a hit.
    EXPECT_EQ(w.CutCount(), 2);
    EXPECT_TRUE(w.events->Of(EVENT_TYPE::OnGameLifeChange).empty());
    w.Run(1.6);
    Knife* gun = w.launcher().currentKnife.Get();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->ready);
    EXPECT_EQ(w.CountNamed("gun"), 12);
}

}  // namespace
