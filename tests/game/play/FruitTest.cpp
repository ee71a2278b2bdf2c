/*
 * Checks the life of a fruit: its polar position, the splitting of a boss, the payout of a coin
 * fruit and the sway. Apart from the polar test, which needs just a Runtime, the tests build a
 * PlayWorld, set a level from piece names, start the game and then either tap or call OnCut
 * directly. In the boss tests a cut releases split fruits that are locked in flight; they enter
 * the piece's list when they arrive or when their time runs out, and until then the wave does not
 * count them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/play/Fruit.h"
#include "game/play/SecondFruit.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;
using tw::testing::PlayWorld;

namespace {

// Looks through the piece's children and not piece.fruits, because a split fruit is missing from
// that list until its flight ends. The dynamic_cast leaves out SecondFruit components even when
// isSecond is set.
std::vector<Fruit*> SplitFruits(Piece& p) {
    std::vector<Fruit*> out;
    for (int i = 0; i < p.gameObject().ChildCount(); ++i)
        if (auto* f = p.gameObject().GetChild(i)->GetComponent<Fruit>())
            if (f->isSecond && !dynamic_cast<SecondFruit*>(f)) out.push_back(f);
    return out;
}

TEST(FruitTest, PolarPositionMeasuresTheAngleFromUpTowardsRight) {
    engine::Runtime rt;
    auto& go = engine::GameObject::Create("f");
    auto& f = go.AddComponent<SecondFruit>();
    struct Case {
        engine::Vector3 pos;
        float r, angle;
    };
    // The expected angles equal atan2(x, y), with x first: (3, 0) gives pi / 2, and (-1, -1) gives
    // -3 pi / 4, so the left side is negative.
    for (const Case& c : {Case{{0, 2, 0}, 2, 0}, Case{{0, -2, 0}, 2, float(M_PI)},
                          Case{{3, 0, 0}, 3, float(M_PI / 2)},
                          Case{{-1, -1, 0}, std::sqrt(2.f), float(-3 * M_PI / 4)}}) {
        go.transform.SetLocalPosition(c.pos);
        // r and angle are stored fields, so they have to be computed again after the object moves.
        f.CalculatR();
        EXPECT_NEAR(f.r, c.r, 1e-5);
        EXPECT_NEAR(f.angle, c.angle, 1e-5);
    }
}

TEST(FruitTest, CutBossSplitsIntoLockedFruitsThatJoinOnArrival) {
    PlayWorld w;
    w.SetLevel({"p_boss"});
    w.StartGame();
    Piece* piece = w.pieces().GetCurrentPiece();
    ASSERT_NE(piece, nullptr);
    w.Tap();
    w.Step(12);  // the knife has passed the boss
    std::vector<Fruit*> split = SplitFruits(*piece);
    ASSERT_EQ(split.size(), 2u);  // boss_split_min = boss_split_max = 2
    Fruit* boss = piece->gameObject().Find("boss")->GetComponent<Fruit>();
    EXPECT_TRUE(boss->IsRemove());
    EXPECT_FALSE(boss->dot->gameObject().ActiveSelf());
    for (Fruit* f : split) {
        EXPECT_TRUE(f->removeLock);
        EXPECT_FALSE(f->circleCollider[0]->Enabled());
        EXPECT_EQ(f->type, FRUIT_TYPE::BANANA);
        // Nothing that touches a locked fruit cuts it.
        f->OnContact(*w.gm->knifeRoot);
        // OnContact was called by hand while the collider is off, so this proves that the lock
        // alone stops the cut.
        EXPECT_FALSE(f->IsRemove());
    }
    EXPECT_EQ(piece->fruits.size(), 2u);  // boss + side fruit
    w.Run(0.5);
    for (Fruit* f : split) {
        EXPECT_FALSE(f->removeLock);
        EXPECT_TRUE(f->circleCollider[0]->Enabled());
        EXPECT_EQ(f->bossMoveSpeed, 0);
    }
    // The cut boss stays in the list but no longer counts as remaining: 2 + 2 arrivals make 4
    // listed, and without the boss 3 remain.
    EXPECT_EQ(piece->fruits.size(), 4u);
    EXPECT_EQ(piece->GetFruitRemainCount(), 3);
    // Summing the three spares checks how many were taken without fixing which ones.
    EXPECT_EQ(piece->seconds[0]->used + piece->seconds[1]->used + piece->seconds[2]->used, 2);
}

// Each seed gets a new world, with bounds and seed set before the level starts. OnCut is called
// directly because the count is settled at the cut and needs no knife.
TEST(FruitTest, BossSplitCountStaysWithinTheConfiguredBounds) {
    std::set<size_t> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        PlayWorld w;
        w.config().gameConfig.boss_split_min.value = 2;
        w.config().gameConfig.boss_split_max.value = 3;
        w.rt.Rand().Seed(seed);
        w.SetLevel({"p_boss"});
        w.StartGame();
        Piece* piece = w.pieces().GetCurrentPiece();
        piece->gameObject().Find("boss")->GetComponent<Fruit>()->OnCut();
        size_t n = SplitFruits(*piece).size();
        EXPECT_GE(n, 2u);
        EXPECT_LE(n, 3u);
        seen.insert(n);
    }
    // With the range limited to 2 and 3, two distinct counts mean that both bounds can be drawn.
    EXPECT_EQ(seen.size(), 2u);
}

// The default bounds ask for two split fruits, but this piece has one spare, so the split ends
// early with one.
TEST(FruitTest, BossSplitStopsWhenNoSpareIsLeft) {
    PlayWorld w;
    w.SetLevel({"p_boss_one_spare"});
    w.StartGame();
    Piece* piece = w.pieces().GetCurrentPiece();
    piece->gameObject().Find("boss")->GetComponent<Fruit>()->OnCut();
    EXPECT_EQ(SplitFruits(*piece).size(), 1u);
}

TEST(FruitTest, LastBossFinishesItsWaveAtTheEndOfTheFlightAndItsSplitFruitsGoBack) {
    PlayWorld w;
    w.SetLevel({"p_boss_alone", "p_side"});
    w.StartGame();
    auto& fruitPools = *PrefabPoolManager::Singleton().GetPoolByType(PREFAB_TYPE::FRUIT);
    // The count guards the lookup, since at() throws for a missing key and the banana pool may not
    // exist yet.
    size_t idle = fruitPools.count("banana") ? fruitPools.at("banana")->GetQuere().size() : 0;
    Piece* piece = w.pieces().GetCurrentPiece();
    w.Tap();
    w.Step(8);  // the boss is cut, the split fruits are on their way
    ASSERT_EQ(SplitFruits(*piece).size(), 2u);
    // All that counts for the wave is cut, yet the status is still START: the wave is closed when
    // the knife ends, not at the cut.
    EXPECT_TRUE(piece->CheckFinished());
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::START);
    w.Run(0.3);  // the knife arrives: the wave is done although the split fruits are not
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnStatsFinishPiece), (std::vector<int>{1}));
    auto ends = w.events().Of(EVENT_TYPE::OnKnifeEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_DOUBLE_EQ(w.events().Of(EVENT_TYPE::OnStatsFinishPiece)[0].time, ends[0].time);
    // The wave is given up with the level: its split fruits return to their pool.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameGiveUp);
    w.Step();
    ASSERT_TRUE(fruitPools.count("banana"));
    // Split fruits come from the idle ones first and are created when those run out. With 0 idle,
    // two are made and 2 return; with 5 idle, two leave and come back, giving 5.
    EXPECT_EQ(fruitPools.at("banana")->GetQuere().size(), std::max<size_t>(idle, 2));
}

TEST(FruitTest, SplitFruitThatCannotArriveJoinsWhereItIsAfterThreeSeconds) {
    PlayWorld w;
    w.SetLevel({"p_boss"});
    w.StartGame();
    Piece* piece = w.pieces().GetCurrentPiece();
    w.Tap();
    w.Step(12);
    std::vector<Fruit*> split = SplitFruits(*piece);
    ASSERT_EQ(split.size(), 2u);
    // Slowed so far that the target is out of reach in time, which leaves the time limit as the
    // way to join. The checks at 2.8 s and 3.2 s lie on either side of it.
    for (Fruit* f : split) f->bossMoveSpeed = 0.01f;
    w.Run(2.8);
    EXPECT_TRUE(split[0]->removeLock);
    w.Run(0.4);
    EXPECT_FALSE(split[0]->removeLock);
    EXPECT_EQ(piece->fruits.size(), 4u);
    // Cut split fruits leave the list and go back to the pool 0.1 s later.
    split[0]->OnCut();
    // Unlike a cut boss, which stays listed, a cut split fruit leaves the list at once, while its
    // object stays active a little longer.
    EXPECT_EQ(piece->fruits.size(), 3u);
    EXPECT_FALSE(split[0]->dot->gameObject().ActiveSelf());
    w.Run(0.15);
    EXPECT_FALSE(split[0]->gameObject().ActiveSelf());
}

TEST(FruitTest, CoinFruitPaysExactlyOneCoin) {
    PlayWorld w;
    w.SetLevel({"p_coin", "p_side"});
    int before = w.player().coin.GetValue();
    w.StartGame();
    w.Throw();
    EXPECT_EQ(w.player().coin.GetValue(), before + 1);
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnFruitCut).size(), 1u);
    Fruit* coin = w.events().Of(EVENT_TYPE::OnFruitCut)[0].arg.As<Fruit>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->type, FRUIT_TYPE::COIN);
    // No splash for types above 16.
    auto* fx = PrefabPoolManager::Singleton().GetPoolByType(PREFAB_TYPE::EFFECT);
    ASSERT_TRUE(fx && fx->count("splash"));
    // A splash still on screen would be missing from the idle queue.
    EXPECT_EQ(fx->at("splash")->GetQuere().size(), 5u);
}

TEST(FruitTest, FruitSwaysWithinItsTiltRangeAndKeepsItsConfiguredScale) {
    PlayWorld w;
    w.SetLevel({"p_two"});
    w.StartGame();
    Fruit* melon = w.pieces().GetCurrentPiece()->gameObject().Find("b")->GetComponent<Fruit>();
    EXPECT_NEAR(melon->transform().LocalScale().x, 0.8f, 1e-5);
    EXPECT_TRUE(melon->rotate_count == 2 || melon->rotate_count == 3);
    bool tilted = false;
    for (int i = 0; i < 120; ++i) {
        w.Step();
        float z = melon->transform().LocalEulerAngles().z;
        // Angles come back as 0 to 360, so a small tilt to the other side reads as 350 and is
        // turned into -10.
        if (z > 180) z -= 360;
        if (std::fabs(z) > 1) tilted = true;
    }
    EXPECT_TRUE(tilted);
}

// The sway has to stop with the object and carry on after reuse. The world keeps stepping while
// the fruit is parked, so a sway driven from elsewhere would show up as a changed angle.
TEST(FruitTest, PooledFruitHoldsItsSwayWhileParkedAndSwaysOnWhenShown) {
    PlayWorld w;
    w.SetLevel({"p_two"});
    w.StartGame();
    auto& pools = PrefabPoolManager::Singleton();
    engine::GameObject* go = pools.SpawnObject("banana", PREFAB_TYPE::FRUIT);
    ASSERT_NE(go, nullptr);
    // Signed tilt, so that a swing through zero does not look like a jump of nearly 360 degrees.
    auto tilt = [go] {
        float z = go->transform.LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    w.Run(1.5);  // its first step has begun
    pools.DespawnObject(go, PREFAB_TYPE::FRUIT);
    EXPECT_FALSE(go->ActiveSelf());
    const float parked = tilt();
    for (int i = 0; i < 240; ++i) {
        w.Step();
        ASSERT_EQ(tilt(), parked) << "frame " << i;
    }
    // tilt() reads this particular object, so the pool must hand back the same one for the rest to
    // mean anything.
    ASSERT_EQ(pools.SpawnObject("banana", PREFAB_TYPE::FRUIT), go);  // the oldest idle copy
    bool swayed = false;
    // Stops at the first frame that is more than one degree away from the parked angle.
    for (int i = 0; i < 240 && !swayed; ++i) {
        w.Step();
        swayed = std::fabs(tilt() - parked) > 1;
    }
    EXPECT_TRUE(swayed);
}

}  // namespace
