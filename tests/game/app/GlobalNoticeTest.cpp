/*
 * Checks that a repeated notice reuses its banner object and moves it to the end of the canvas's
 * children, after a panel added in between. The fixture empties the singletons and static pool
 * roots on the way in, because they outlive a single test.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/app/GameBootstrap.h"
#include "game/app/Global.h"
#include "game/app/PrefabPoolManager.h"

using namespace tw;

namespace {
struct GlobalNoticeTest : ::testing::Test {
    engine::Runtime rt;
    GlobalNoticeTest() {
        GameBootstrap::RegisterAllComponents();
        Global::Reset();
        PrefabPoolManager::Singleton().ClearObject();
        PrefabPool::m_RootInstance.Reset();
        PrefabPool::m_UIRootInstance.Reset();
        engine::Resources::SetRoots({std::string(TW_SOURCE_DIR) + "/assets"});
    }
    ~GlobalNoticeTest() override {
        // This body runs before the member rt is destroyed, so the runtime is quit by hand while
        // the pools and Global still hold their state.
        rt.Quit();
        PrefabPoolManager::Singleton().ClearObject();
        Global::Reset();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    }
};
}  // namespace

TEST_F(GlobalNoticeTest, TheBannerComesBackOnTopOfPanelsOpenedAfterIt) {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    Global::Singleton().ShowNotice("first");
    engine::GameObject* notice = Global::Singleton().noticeObj.Get();
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->Parent(), &canvas);
    engine::GameObject& panel = engine::GameObject::Create("LaterPanel");
    panel.SetParent(&canvas);
    // The panel is now last, so the final check can pass only if the second ShowNotice moves the
    // banner.
    ASSERT_EQ(canvas.GetChild(canvas.ChildCount() - 1), &panel);

    Global::Singleton().ShowNotice("second");
    EXPECT_EQ(Global::Singleton().noticeObj.Get(), notice);
    EXPECT_EQ(canvas.GetChild(canvas.ChildCount() - 1), notice);
}
