#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/TestAdBridge.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/UIModule.h"
#include "game/app/EventManager.h"
#include "game/app/Global.h"
#include "game/app/LangManager.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/screens/RegisterResultComponents.h"
#include "game/screens/RegisterScreenComponents.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/services/AnotherAdManager.h"
#include "game/services/SocialAndStats.h"

namespace tw::testing {

// Counts every bus event raised while it lives.
class EventCounter {
  public:
    std::map<EVENT_TYPE, int> counts;
    std::map<EVENT_TYPE, EventArg> last;

    EventCounter() {
        for (EVENT_TYPE e : kWatched) EventManager::StartListening(e, this, Handler(e));
    }
    ~EventCounter() {
        for (EVENT_TYPE e : kWatched) EventManager::StopListening(e, this, Handler(e));
    }
    int operator[](EVENT_TYPE e) const {
        auto it = counts.find(e);
        return it == counts.end() ? 0 : it->second;
    }

  private:
    static constexpr EVENT_TYPE kWatched[] = {
        EVENT_TYPE::OnGameGiveUp, EVENT_TYPE::OnGameContinue, EVENT_TYPE::OnRewardAdFinish,
        EVENT_TYPE::OnRewardAdClosed, EVENT_TYPE::OnGameStart};
    template <EVENT_TYPE E>
    void On(const EventArg& a) {
        ++counts[E];
        last[E] = a;
    }
    using Method = void (EventCounter::*)(const EventArg&);
    static Method Handler(EVENT_TYPE e) {
        switch (e) {
            case EVENT_TYPE::OnGameGiveUp:
                return &EventCounter::On<EVENT_TYPE::OnGameGiveUp>;
            case EVENT_TYPE::OnGameContinue:
                return &EventCounter::On<EVENT_TYPE::OnGameContinue>;
            case EVENT_TYPE::OnRewardAdFinish:
                return &EventCounter::On<EVENT_TYPE::OnRewardAdFinish>;
            case EVENT_TYPE::OnRewardAdClosed:
                return &EventCounter::On<EVENT_TYPE::OnRewardAdClosed>;
            default:
                return &EventCounter::On<EVENT_TYPE::OnGameStart>;
        }
    }
};

// The shipped canvas with the result screens, the piggy bank and an ad manager on a test ad
// bridge (3-second ads); a save record in memory, the real tables and translations.
class ResultsWorld {
  public:
    engine::MemoryKeyValueStore store;
    engine::RecordingAnalytics analytics;
    engine::Runtime rt;
    engine::TestAdBridge* bridge = nullptr;
    std::unique_ptr<EventCounter> events;
    UIPanelSwitch* ps = nullptr;

    explicit ResultsWorld(const std::string& adMode = "ready") {
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterRenderComponents();
        engine::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterScreenComponents();
        RegisterResultComponents();
        engine::Resources::SetRoots(
            {std::string(TW_FIXTURES_DIR) + "/results", std::string(TW_SOURCE_DIR) + "/assets"});
        engine::Resources::ClearCache();
        engine::UIModule::Get().SetTextMetrics(
            [](std::string_view s, float size, bool) { return s.size() * size * 0.5f; },
            [](std::string_view, float size) { return size * 1.25f; });
        auto ads = std::make_unique<engine::TestAdBridge>(adMode, 3);
        bridge = ads.get();
        engine::Platform::SetAds(std::move(ads));
        // Pools may still hold objects of an earlier world.
        PrefabPoolManager::Singleton().ClearObject();
        EventManager::ResetInstance();
        engine::GameObject::Create("bus").AddComponent<EventManager>();
        auto& g = Global::Singleton();
        g.socialAndStats = std::make_unique<SocialAndStats>(&analytics);
        g.saveManager = std::make_unique<SaveManager>(&store);
        g.configManager = std::make_unique<ConfigManager>(*g.saveManager);
        g.langManager = std::make_unique<LangManager>(ConfigManager::LoadLang(), "en-US");
        g.adManager = std::make_unique<AnotherAdManager>(nullptr);
        events = std::make_unique<EventCounter>();
        engine::SceneLoader::Load(rt, "results");
        ps = UIPanelSwitch::instan.Get();
        Step();
    }
    ~ResultsWorld() {
        events.reset();
        auto& g = Global::Singleton();
        g.adManager.reset();
        rt.Quit();
        PrefabPoolManager::Singleton().ClearObject();
        g.langManager.reset();
        g.configManager.reset();
        g.saveManager.reset();
        g.socialAndStats.reset();
        engine::Platform::ResetToDefaults();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Resources::ClearCache();
    }

    PlayerData& player() { return Global::Singleton().saveManager->playerData; }
    SaveManager& save() { return *Global::Singleton().saveManager; }
    engine::GameObject* Panel(const std::string& name) {
        return rt.Find("Canvas/BasePanel/Panel/" + name);
    }
    bool Shown(const std::string& name) {
        auto* p = Panel(name);
        return p && p->ActiveInHierarchy();
    }
    template <typename T>
    T* On(const std::string& panel) {
        auto* p = Panel(panel);
        return p ? p->GetComponent<T>() : nullptr;
    }
    // From the HUD to a screen, as the HUD does (fade or at once).
    void Open(const std::string& name) {
        ps->PanelSwitch(UITool::MainMenuPanel, name, UIAnEnum::nll);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(1.0 / 60.0);
    }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

}  // namespace tw::testing
