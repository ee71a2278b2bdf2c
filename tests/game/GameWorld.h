#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/TestAdBridge.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIModule.h"
#include "game/app/GameBootstrap.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/PrefabPool.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/rewards/AchievementCollector.h"
#include "game/rewards/UISIngInMenu.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw::testing {

// What a test world builds besides the bus and the save record, in the order the game does.
struct WorldParts {
    std::vector<std::string> roots;   // resource roots, searched in order
    bool stats = false;               // SocialAndStats over the recorded analytics
    bool tables = true;               // the ConfigManager
    bool lang = false;                // the LangManager on the shipped translations, English
    bool achievements = false;        // the AchievementCollector on the tables and the record
    bool pools = false;               // the prefab pools, emptied and ready
    std::string ads;                  // a test ad bridge in this mode and an ad manager; "" none
    int width = 1080, height = 1920;  // the screen
};

// The shipped data with a fixture folder below TW_FIXTURES_DIR searched first.
inline std::vector<std::string> ShippedRoots(const std::string& fixture) {
    auto roots = engine::Resources::DefaultRoots();
    roots.insert(roots.begin(), std::string(TW_FIXTURES_DIR) + fixture);
    return roots;
}

// A headless game world for tests: every component type registered, the resource roots, a
// fresh event bus, a save record in memory and the parts asked for. Tear-down puts back every
// global a world sets, so the next test starts clean.
class GameWorld {
  public:
    engine::MemoryKeyValueStore store;
    engine::RecordingAnalytics analytics;
    engine::Runtime rt;
    engine::TestAdBridge* bridge = nullptr;

    explicit GameWorld(const WorldParts& parts) : platformSet_(!parts.ads.empty()) {
        engine::Screen::SetSize(parts.width, parts.height);
        GameBootstrap::RegisterAllComponents();
        engine::Resources::SetRoots(parts.roots);
        engine::Resources::ClearCache();
        if (!parts.ads.empty()) {
            auto ads = std::make_unique<engine::TestAdBridge>(parts.ads, 3);
            bridge = ads.get();
            engine::Platform::SetAds(std::move(ads));
        }
        // Pools may still hold objects of an earlier world.
        PrefabPoolManager::Singleton().ClearObject();
        EventManager::ResetInstance();
        engine::GameObject::Create("bus").AddComponent<EventManager>();
        auto& g = Global::Singleton();
        if (parts.stats) g.socialAndStats = std::make_unique<SocialAndStats>(&analytics);
        g.saveManager = std::make_unique<SaveManager>(&store);
        if (parts.tables) g.configManager = std::make_unique<ConfigManager>(*g.saveManager);
        if (parts.achievements && parts.tables)
            g.achievementCollector = std::make_unique<AchievementCollector>(
                g.configManager->achievementConfigs, *g.saveManager);
        if (parts.lang)
            g.langManager = std::make_unique<LangManager>(ConfigManager::LoadLang(), "en-US");
        if (!parts.ads.empty()) g.adManager = std::make_unique<AnotherAdManager>(nullptr);
        if (parts.pools) PrefabPoolManager::Singleton().Init();
    }
    ~GameWorld() {
        auto& g = Global::Singleton();
        g.adManager.reset();
        rt.Quit();
        PrefabPoolManager::Singleton().ClearObject();
        PrefabPool::m_RootInstance.Reset();
        PrefabPool::m_UIRootInstance.Reset();
        g.gameManager.Reset();
        g.langManager.reset();
        g.achievementCollector.reset();
        g.configManager.reset();
        g.saveManager.reset();
        g.socialAndStats.reset();
        EventManager::ResetInstance();
        if (platformSet_) engine::Platform::ResetToDefaults();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Resources::ClearCache();
        engine::Screen::SetSize(1080, 1920);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    SaveManager& save() { return *Global::Singleton().saveManager; }
    PlayerData& player() { return save().playerData; }
    ConfigManager& config() { return *Global::Singleton().configManager; }

    // Today's sign-in gift as already collected, so the calendar does not open by itself when
    // a canvas loads (for worlds about other screens).
    void CollectTodaysGift() {
        player().isSignin.SetValue(1);
        player().last_signin_date = UISIngInMenu::Today();
    }

    // Puts something into a canvas panel that later work fills, so the switcher lets it show.
    void GiveScreen(const std::string& panel) {
        if (engine::GameObject* p = rt.Find("Canvas/BasePanel/Panel/" + panel);
            p && !p->ChildCount())
            engine::GameObject::Create("Screen").SetParent(p, false);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(1.0 / 60.0);
    }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // Objects by name anywhere in the world, pooled ones included.
    int CountNamed(const std::string& name, bool activeOnly = false) const {
        int n = 0;
        std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& g) {
            if (activeOnly && !g.ActiveInHierarchy()) return;
            if (g.name == name && !g.PendingDestroy()) ++n;
            for (int i = 0; i < g.ChildCount(); ++i) visit(*g.GetChild(i));
        };
        for (auto& r : rt.Roots()) visit(*r);
        return n;
    }

    // Text measured with fixed metrics, so layouts do not depend on a font.
    static void UseFixedTextMetrics() {
        engine::UIModule::Get().SetTextMetrics(
            [](std::string_view s, float size, bool) { return s.size() * size * 0.5f; },
            [](std::string_view, float size) { return size * 1.25f; });
    }

  private:
    bool platformSet_;
};

}  // namespace tw::testing
