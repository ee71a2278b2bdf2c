/*
 * Sets up the world that the result screen tests run in and records the bus events they check. The
 * constructor starts the counter before it loads the scene, so events raised during loading count
 * as well. Tests then open a panel, call its component, let time run and read the counts.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "game/app/frame/EventManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {

// Counts every bus event raised while it lives.
class EventCounter {
  public:
    // An event that has not been raised has no entry. Indexing the map directly adds a zero entry,
    // whereas the operator below does not.
    std::map<EVENT_TYPE, int> counts;
    std::map<EVENT_TYPE, EventArg> last;

    EventCounter() {
        for (EVENT_TYPE e : kWatched) EventManager::StartListening(e, this, Handler(e));
    }
    // Handler returns the same method pointer as at the start, so each removal matches its
    // registration. The bus must not keep a pointer to a destroyed counter.
    ~EventCounter() {
        for (EVENT_TYPE e : kWatched) EventManager::StopListening(e, this, Handler(e));
    }
    int operator[](EVENT_TYPE e) const {
        auto it = counts.find(e);
        return it == counts.end() ? 0 : it->second;
    }

  private:
    // Only these five events are counted. A new one needs its own case in Handler too, or it would
    // be booked as OnGameStart.
    static constexpr EVENT_TYPE kWatched[] = {
        EVENT_TYPE::OnGameGiveUp, EVENT_TYPE::OnGameContinue, EVENT_TYPE::OnRewardAdFinish,
        EVENT_TYPE::OnRewardAdClosed, EVENT_TYPE::OnGameStart};
    // The callback receives the argument but not the event, so each event gets its own instance
    // that knows its type.
    template <EVENT_TYPE E>
    void On(const EventArg& a) {
        ++counts[E];
        last[E] = a;
    }
    using Method = void (EventCounter::*)(const EventArg&);
    // Turns a runtime value into a template instance, which needs a constant known at compile
    // time.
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
class ResultsWorld : public GameWorld {
  public:
    std::unique_ptr<EventCounter> events;
    UIPanelSwitch* ps = nullptr;

    explicit ResultsWorld(const std::string& adMode = "ready")
        : GameWorld({.roots = {std::string(TW_FIXTURES_DIR) + "/results",
                               std::string(TW_SOURCE_DIR) + "/assets"},
                     .stats = true,
                     .lang = true,
                     .ads = adMode}) {
        UseFixedTextMetrics();
        events = std::make_unique<EventCounter>();
        CollectTodaysGift();
        engine::SceneLoader::Load(rt, "results");
        // Read after the load, because the switch is part of the scene. The pointer does not own
        // it.
        ps = UIPanelSwitch::instan.Get();
        Step();
    }

    engine::GameObject* Panel(const std::string& name) {
        return rt.Find("Canvas/BasePanel/Panel/" + name);
    }
    // False for a missing panel as well as a hidden one.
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
        // The panel being left is fixed as the main menu, whatever is showing now.
        ps->PanelSwitch(UITool::MainMenuPanel, name, UIAnEnum::nll);
        Step();
    }
};

}  // namespace tw::testing
