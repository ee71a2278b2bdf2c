/*
 * Runs the start-up of the game on fixture scenes: when the managers get built, which scene
 * follows, which events are raised and what quitting writes. The fixture puts the process-wide
 * singletons, pools and platform services into a known state, then each test loads a scene and
 * steps the runtime by hand at 60 frames a second. Tests that need a listener or an analytics
 * recorder install it before loading the scene, since the events they look for are raised during
 * the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalytics.h"
#include "game/app/ClientApp.h"
#include "game/app/GameBootstrap.h"
#include "game/app/Global.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"

using namespace tw;

namespace {
// Counts the bus events start-up raises.
class StartupLog {
  public:
    // Kept as a list rather than counters, because the order of the two events is checked as well.
    std::vector<std::string> seen;
    void FirstOpen() { seen.push_back("OnFirstOpen"); }
    void Start() { seen.push_back("OnApplicationStart"); }
};

struct ClientAppTest : ::testing::Test {
    engine::Runtime rt;
    // The globals, the event bus and the prefab pools are static and outlive a test, so leftovers
    // are cleared before anything loads. The store is replaced by one in memory, so each test
    // begins as a first open and leaves real saves alone.
    ClientAppTest() {
        GameBootstrap::RegisterAllComponents();
        Global::Reset();
        EventManager::ResetInstance();
        PrefabPoolManager::Singleton().ClearObject();
        PrefabPool::m_RootInstance.Reset();
        PrefabPool::m_UIRootInstance.Reset();
        engine::Platform::ResetToDefaults();
        engine::Platform::SetStore(std::make_unique<engine::MemoryKeyValueStore>());
        engine::Resources::SetRoots(
            {std::string(TW_FIXTURES_DIR) + "/startup", std::string(TW_FIXTURES_DIR) + "/data"});
        engine::SceneLoader::Install(rt);
    }
    ~ClientAppTest() override {
        // Quitting saves through the save manager, so it has to come before the globals and the
        // platform store are reset.
        rt.Quit();
        EventManager::ResetInstance();
        Global::Reset();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Platform::ResetToDefaults();
    }
    // Any text other than "ClientApp" gives the number of EventManager components.
    int Count(const std::string& type) {
        std::vector<ClientApp*> apps;
        std::vector<EventManager*> buses;
        for (auto& r : rt.Roots()) {
            r->GetComponentsInChildren(apps, true);
            r->GetComponentsInChildren(buses, true);
        }
        return static_cast<int>(type == "ClientApp" ? apps.size() : buses.size());
    }
};
}  // namespace

TEST_F(ClientAppTest, SplashBuildsTheManagersAfterATenthOfASecondThenLoadsGame) {
    ASSERT_TRUE(rt.LoadSceneNow("Splash"));
    EXPECT_FALSE(Global::Singleton().isInited);
    // Five frames make 0.083 s, still short of the tenth of a second; the three after them bring
    // it to 0.133 s, past it.
    for (int i = 0; i < 5; ++i) rt.Step(1 / 60.0);
    EXPECT_FALSE(Global::Singleton().isInited);
    for (int i = 0; i < 3; ++i) rt.Step(1 / 60.0);
    auto& g = Global::Singleton();
    EXPECT_TRUE(g.isInited);
    ASSERT_TRUE(g.saveManager && g.configManager && g.audioManager);
    // The scene change is not checked in the frame that builds the managers; these frames give the
    // load time to take place.
    for (int i = 0; i < 3; ++i) rt.Step(1 / 60.0);
    EXPECT_EQ(rt.ActiveSceneName(), "Game");
    EXPECT_NE(rt.Find("Board"), nullptr);
    // The Game scene's own start-up component removed itself: one of each survives.
    EXPECT_EQ(Count("ClientApp"), 1);
    EXPECT_EQ(Count("EventManager"), 1);
}

TEST_F(ClientAppTest, StartingInGameInitialisesAtOnceAndStays) {
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    // No step has run yet, so the managers must be built during the load itself.
    EXPECT_TRUE(Global::Singleton().isInited);
    rt.Step(1 / 60.0);
    rt.Step(1 / 60.0);
    EXPECT_EQ(rt.ActiveSceneName(), "Game");
    // Coming back to a scene with its own start-up component keeps exactly one of each.
    rt.LoadScene("Game");
    rt.Step(1 / 60.0);
    rt.Step(1 / 60.0);
    EXPECT_EQ(Count("ClientApp"), 1);
    EXPECT_EQ(Count("EventManager"), 1);
}

TEST_F(ClientAppTest, FirstOpenComesBeforeApplicationStartAndQuitSaves) {
    // A listener placed on the bus before the managers exist hears both start-up events.
    StartupLog log;
    auto& go = engine::GameObject::Create("bus");
    go.AddComponent<EventManager>();
    // Keeps this bus, and the two listeners on it, alive through the scene load below.
    rt.DontDestroyOnLoad(go);
    EventManager::StartListening(EVENT_TYPE::OnFirstOpen, &log, &StartupLog::FirstOpen);
    EventManager::StartListening(EVENT_TYPE::OnApplicationStart, &log, &StartupLog::Start);
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"OnFirstOpen", "OnApplicationStart"}));
    auto& store = engine::Platform::Store();
    std::string before = store.GetString("save");
    // A changed coin count makes the saved text differ. Quit is the sole step between this change
    // and the comparison, so it must be what wrote the record.
    Global::Singleton().saveManager->playerData.coin.SetValue(77);
    rt.Quit();
    EXPECT_NE(store.GetString("save"), before);
    // The log is a local object, while the bus can outlive the test body, so its listeners are
    // taken off before it goes away.
    EventManager::StopListening(EVENT_TYPE::OnFirstOpen, &log, &StartupLog::FirstOpen);
    EventManager::StopListening(EVENT_TYPE::OnApplicationStart, &log, &StartupLog::Start);
}

TEST_F(ClientAppTest, AnalyticsIsBuiltFirstSoItHearsTheFirstOpen) {
    auto analytics = std::make_unique<engine::RecordingAnalytics>();
    auto* recorded = analytics.get();
    // Installed before the load: the first open is raised while the scene starts, and a recorder
    // set afterwards would miss it.
    engine::Platform::SetAnalytics(std::move(analytics));
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    EXPECT_EQ(recorded->Count("FirstOpenGame"), 1);
}
