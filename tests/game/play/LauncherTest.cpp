/*
 * Follows knives from the idle pool to the launcher, into flight and back, using the small levels
 * of PlayWorld. Starting a game puts a pooled knife into currentKnife; a tap moves it to
 * flyingKnifies, and the next one comes up only after a short delay. The tests watch that path
 * through the pool's idle count, the two launcher fields and the recorded bus events. The later
 * ones cover skill energy, changing the weapon, and a whole level played without creating objects.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/bot/AutoPlayer.h"
#include "game/play/Fruit.h"
#include "tests/game/play/PlayWorld.h"

using namespace tw;
using tw::testing::PlayWorld;

namespace {

// Counts only knives of the first weapon. It returns 0 both when that pool doesn't exist and when
// all its knives are out, so compare against a known total.
int IdleKnives() {
    auto* pools = PrefabPoolManager::Singleton().GetPoolByType(PREFAB_TYPE::KNIFE);
    if (!pools || !pools->count("dao_1")) return 0;
    return static_cast<int>(pools->at("dao_1")->GetQuere().size());
}

TEST(LauncherTest, PoolHoldsTwelveKnivesAndTheFirstWaitsAtTheLaunchPosition) {
    PlayWorld w;
    w.SetLevel({"p_three"});
    EXPECT_EQ(IdleKnives(), 12);
    w.StartGame();
    Knife* k = w.launcher().currentKnife.Get();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->ready);
    EXPECT_EQ(k->id, 1);
    EXPECT_EQ(k->gameObject().Parent(), w.gm->knifeRoot.Get());
    EXPECT_NEAR(k->transform().Position().x, 0, 1e-4);
    EXPECT_NEAR(k->transform().LocalScale().x, 1, 1e-4);
    // Twelve in the pool less the one now on the launcher.
    EXPECT_EQ(IdleKnives(), 11);
}

TEST(LauncherTest, KnivesSpinByFramesAsTheyWaitAndFly) {
    struct Case {
        bool rotate, ready;
        float perFrame;
    };
    // A knife in flight turns -50 degrees a frame whatever rotate says; a waiting one turns -5 if
    // rotate is set and otherwise stays still.
    for (const Case& c : {Case{false, true, 0}, Case{false, false, -50}, Case{true, true, -5},
                          Case{true, false, -50}}) {
        engine::Runtime rt;
        auto& go = engine::GameObject::Create("knife");
        auto& k = go.AddComponent<Knife>();
        k.rotate = c.rotate;
        k.ready = c.ready;
        rt.Step(1 / 60.0);
        rt.Step(1 / 30.0);  // per frame, whatever the frame's length
        float z = go.transform.LocalEulerAngles().z;
        // Brings angles read as 0 to 360 back to signed values: two frames at -50 read as 260 and
        // become -100.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, 2 * c.perFrame, 1e-3) << c.rotate << c.ready;
    }
}

TEST(LauncherTest, TwoTapsWithinTheCreateDelayThrowOneKnife) {
    PlayWorld w;
    w.SetLevel({"p_side"});
    w.StartGame();
    w.Tap();
    // The first tap already emptied currentKnife, so this one finds nothing to throw.
    w.Tap();
    EXPECT_EQ(w.launcher().knifeFlies, 1);
    EXPECT_EQ(w.launcher().flyingKnifies.size(), 1u);
    EXPECT_EQ(w.launcher().currentKnife.Get(), nullptr);
    w.Run(0.5);
    // Exactly one life event, carrying 0: the single knife was judged once.
    EXPECT_EQ(w.events().Ints(EVENT_TYPE::OnGameLifeChange), (std::vector<int>{0}));
}

TEST(LauncherTest, KnivesInTheAirVanishUnjudgedWhenTheWaveIsCleared) {
    PlayWorld w(3);
    w.SetLevel({"p_two", "p_side"});
    w.StartGame();
    w.events().Clear();
    w.Tap();
    w.Run(0.15);  // the next knife is up after the create delay
    ASSERT_NE(w.launcher().currentKnife.Get(), nullptr);
    w.Tap();
    ASSERT_EQ(w.launcher().flyingKnifies.size(), 2u);
    // Taken now because the flying list is emptied when the wave ends, while the pooled knife
    // itself lives on.
    Knife* second = w.launcher().flyingKnifies[1].Get();
    w.Run(0.6);
    EXPECT_TRUE(w.launcher().flyingKnifies.empty());
    EXPECT_TRUE(second->removed);
    EXPECT_FALSE(second->gameObject().ActiveSelf());
    // Only the first knife reports an end. The second is removed without counting as a miss, so
    // all 3 lives remain.
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnKnifeEnd).size(), 1u);
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnGameLifeChange).empty());
    EXPECT_EQ(w.gm->life.GetValue(), 3);
    EXPECT_EQ(IdleKnives(), 12);
}

TEST(LauncherTest, AHitChargesOneUnitOfSkillEnergy) {
    PlayWorld w;
    w.player().weaponequiped.SetValue(2);
    EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, EventArg(2));
    w.SetLevel({"p_three", "p_two", "p_three", "p_side"});
    w.StartGame();
    ASSERT_TRUE(w.gm->skill->enabled);
    // This weapon's bar holds 2 units, so the first hit leaves it half full and silent and the
    // second sends the ready event.
    EXPECT_EQ(w.gm->skill->max.GetValue(), 2);
    w.Throw();
    EXPECT_EQ(w.gm->skill->energy.GetValue(), 1);
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnSkillReady).empty());
    w.Run(1.6);
    w.Throw();
    EXPECT_TRUE(w.gm->skill->CheckSKillReady());
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnSkillReady).size(), 1u);
    // The ready skill fires on the next tap and the bar empties; a skill throw charges at most
    // the one unit of its own hit.
    w.Run(1.6);
    w.Throw();
    EXPECT_FALSE(w.gm->skill->CheckSKillReady());
    EXPECT_LE(w.gm->skill->energy.GetValue(), 1);
    // Still one event in total: firing the skill must not announce it again.
    EXPECT_EQ(w.events().Of(EVENT_TYPE::OnSkillReady).size(), 1u);
}

TEST(LauncherTest, WeaponChangeRebuildsThePoolAndShowsTheMenuKnife) {
    PlayWorld w;
    w.player().weaponequiped.SetValue(2);
    EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, EventArg(2));
    w.Step(2);
    auto* pools = PrefabPoolManager::Singleton().GetPoolByType(PREFAB_TYPE::KNIFE);
    ASSERT_TRUE(pools && pools->count("dao_2"));
    EXPECT_EQ(pools->count("dao_1"), 0u);
    // The new pool also has twelve knives, one of which is already out as the menu knife.
    EXPECT_EQ(pools->at("dao_2")->GetQuere().size(), 11u);
    Knife* k = w.launcher().currentKnife.Get();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject().name, "dao_2");
    EXPECT_NEAR(k->transform().Position().y, -1.6f, 1e-4);
    // Play from the menu brings that knife down to the launch position.
    w.SetLevel({"p_three"});
    w.StartGame();
    // The same object is reused, so starting play takes no second knife from the pool.
    EXPECT_EQ(w.launcher().currentKnife.Get(), k);
    EXPECT_NEAR(k->transform().Position().y, -5.f, 0.31f);
}

TEST(LauncherTest, PlayMakesNoObjectsAfterWarmUp) {
    PlayWorld w(3);
    auto& pools = PrefabPoolManager::Singleton();
    // Spawns one of each and returns it at once, so these pools are already filled before counting
    // begins.
    for (auto [name, type, n] :
         {std::tuple{"banana", PREFAB_TYPE::FRUIT, 4}, std::tuple{"score", PREFAB_TYPE::EFFECT, 20},
          std::tuple{"tobig", PREFAB_TYPE::EFFECT, 5}})
        pools.DespawnObject(pools.SpawnObject(name, type, n), type);
    w.SetLevel({"p_three", "p_boss", "p_coin"});
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // Read after the start event, so objects made while starting the level are not counted.
    long before = engine::Resources::InstantiateCount();
    w.gm->gameObject().AddComponent<AutoPlayer>();
    // Capped at 1800 steps, so a level that is never won fails the next check and doesn't hang the
    // run.
    for (int i = 0; i < 60 * 30 && w.gm->GetGameStatus() != GAME_STATUS::WIN; ++i) w.Step();
    EXPECT_EQ(w.gm->GetGameStatus(), GAME_STATUS::WIN);
    EXPECT_TRUE(w.events().Of(EVENT_TYPE::OnGameLifeChange).empty());
    EXPECT_EQ(w.player().coin.GetValue(), 1);
    // Keeps running past the win so that objects created by the ending would be counted too.
    w.Run(3.2);
    EXPECT_EQ(engine::Resources::InstantiateCount(), before);
}

}  // namespace
