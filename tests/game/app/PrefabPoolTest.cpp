/*
 * Exercises the prefab pools by spawning and returning copies: which names share a pool, how many
 * idle copies are kept, where returned copies go and what is reset before reuse. The manager is a
 * singleton that outlives each test, so the fixture clears it before Init and again at the end.
 * Prefabs come from the test fixtures folder instead of the default roots.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/PrefabPoolManager.h"

using namespace tw;
using engine::GameObject;

namespace {
struct PrefabPoolTest : ::testing::Test {
    engine::Runtime rt;
    PrefabPoolManager& pools = PrefabPoolManager::Singleton();
    PrefabPoolTest() {
        engine::RegisterRenderComponents();
        engine::Resources::SetRoots({std::string(TW_FIXTURES_DIR) + "/app"});
        pools.ClearObject();
        pools.Init();
    }
    ~PrefabPoolTest() override {
        pools.ClearObject();
        // The pool roots are static and belong to this test's runtime, so they are reset before
        // the next test builds its own.
        PrefabPool::m_RootInstance.Reset();
        PrefabPool::m_UIRootInstance.Reset();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    }
};
}  // namespace

TEST_F(PrefabPoolTest, SlashAndUnderscoreNamesShareOnePoolLoadedByTheFirstRequest) {
    GameObject* a = pools.SpawnObject("fx/spark", PREFAB_TYPE::EFFECT, 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "fx_spark");
    EXPECT_FLOAT_EQ(a->transform.LocalScale().x, 2);  // the template of "Effect/fx/spark"
    pools.DespawnObject(a, PREFAB_TYPE::EFFECT);
    // The first request already made the pool under "fx_spark", so this name finds it and the pool
    // count stays at one.
    GameObject* b = pools.SpawnObject("fx_spark", PREFAB_TYPE::EFFECT);
    EXPECT_FLOAT_EQ(b->transform.LocalScale().x, 2);
    EXPECT_EQ(pools.GetPoolByType(PREFAB_TYPE::EFFECT)->size(), 1u);
    EXPECT_EQ(b->transform.LocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(PrefabPoolTest, IdleQueueIsCappedAndExtraCopiesAreDestroyed) {
    std::vector<GameObject*> out;
    // All 21 copies are out at the same time, so returning them fills the queue to 20 and leaves
    // the last one over.
    for (int i = 0; i < 21; ++i) out.push_back(pools.SpawnObject("fx/spark", PREFAB_TYPE::EFFECT));
    engine::Ref<GameObject> last(out.back());
    for (auto* go : out) pools.DespawnObject(go, PREFAB_TYPE::EFFECT);
    auto& pool = *pools.GetPoolByType(PREFAB_TYPE::EFFECT)->at("fx_spark");
    EXPECT_EQ(pool.GetQuere().size(), 20u);
    // Destruction shows only after a frame is stepped, which is why the copy is watched through a
    // Ref and not a raw pointer.
    rt.Step(1 / 60.0);
    EXPECT_FALSE(last.Alive());
    // Parked copies sit far out of view, inactive, with the template's pose.
    GameObject* parked = pool.GetQuere().front().Get();
    EXPECT_FALSE(parked->ActiveSelf());
    EXPECT_FLOAT_EQ(parked->transform.LocalPosition().x, 32767.f);
    EXPECT_NEAR(parked->transform.LocalEulerAngles().z, 30.f, 1e-3);
}

TEST_F(PrefabPoolTest, ReparentedCopyReturnsByNameAndUnknownPoolsDestroy) {
    GameObject& holder = GameObject::Create("holder");
    GameObject* a = pools.SpawnObject("fx/spark", PREFAB_TYPE::EFFECT);
    // Moving the copy under another parent must not matter: the pool is found by the object's
    // name, and the return puts it back under the pool root.
    a->SetParent(&holder);
    pools.DespawnObject(a, PREFAB_TYPE::EFFECT);
    EXPECT_EQ(a->Parent(), &PrefabPool::GetPoolRoot(false));

    engine::Ref<GameObject> stray(GameObject::Create("stray"));
    // No pool matches the name "stray", so the object is destroyed instead of being parked.
    pools.DespawnObject(stray.Get(), PREFAB_TYPE::FRUIT);
    rt.Step(1 / 60.0);
    EXPECT_FALSE(stray.Alive());
    EXPECT_EQ(pools.SpawnObject("fx/spark", PREFAB_TYPE::NUMBER), nullptr);
    // The failed spawn must not leave an empty pool entry behind for its type.
    EXPECT_EQ(pools.GetPoolByType(PREFAB_TYPE::NUMBER), nullptr);
    EXPECT_EQ(pools.SpawnObject("missing", PREFAB_TYPE::EFFECT), nullptr);
}

TEST_F(PrefabPoolTest, SpriteComesBackOpaqueWhite) {
    GameObject* s = pools.SpawnObject("dot", PREFAB_TYPE::SPRITE, 1);
    ASSERT_NE(s, nullptr);
    auto* r = s->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    r->color = engine::Color(1, 0, 0, 0);
    pools.DespawnObject(s, PREFAB_TYPE::SPRITE);
    GameObject* again = pools.SpawnObject("dot", PREFAB_TYPE::SPRITE);
    // Getting the same object back proves that the white below comes from a reset, not from a
    // fresh copy.
    EXPECT_EQ(again, s);
    EXPECT_EQ(again->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
}
