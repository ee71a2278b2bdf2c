#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerState.h"
#include "game/app/frame/EventManager.h"
#include "game/screens/UIPanelSwitch.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {

// Counts the bus events the menus raise, in order.
class MenuEvents {
  public:
    std::vector<EVENT_TYPE> seen;

    MenuEvents() {
        Listen<EVENT_TYPE::OnGameStart>();
        Listen<EVENT_TYPE::OnExitToMenu>();
        Listen<EVENT_TYPE::OnMainMenuDisable>();
        Listen<EVENT_TYPE::OnGamePause>();
        Listen<EVENT_TYPE::OnGameResume>();
        Listen<EVENT_TYPE::OnGameQuit>();
    }
    ~MenuEvents() {
        for (auto& stop : stoppers) stop();
    }
    int Count(EVENT_TYPE e) const {
        int n = 0;
        for (auto s : seen) n += s == e ? 1 : 0;
        return n;
    }

  private:
    template <EVENT_TYPE E>
    void On() {
        seen.push_back(E);
    }
    template <EVENT_TYPE E>
    void Listen() {
        EventManager::StartListening(E, this, &MenuEvents::On<E>);
        stoppers.push_back([this] { EventManager::StopListening(E, this, &MenuEvents::On<E>); });
    }
    std::vector<std::function<void()>> stoppers;
};

// The shipped canvas scene with the bus, a save record in memory, the real tables and
// translations, and analytics recorded. Text is measured with fixed metrics.
class MenuWorld : public GameWorld {
  public:
    std::unique_ptr<MenuEvents> events;
    UIPanelSwitch* ps = nullptr;

    explicit MenuWorld(int width = 1080, int height = 1920)
        : GameWorld({.roots = {std::string(TW_FIXTURES_DIR) + "/menus",
                               std::string(TW_SOURCE_DIR) + "/assets"},
                     .stats = true,
                     .lang = true,
                     .width = width,
                     .height = height}) {
        UseFixedTextMetrics();
        events = std::make_unique<MenuEvents>();
        CollectTodaysGift();
        engine::SceneLoader::Load(rt, "menus");
        ps = UIPanelSwitch::instan.Get();
        Step();
    }

    engine::GameObject* Find(const std::string& path) { return rt.Find(path); }
    engine::GameObject* Panel(const std::string& name) {
        return rt.Find("Canvas/BasePanel/Panel/" + name);
    }
    bool Shown(const std::string& name) {
        auto* p = Panel(name);
        return p && p->ActiveInHierarchy();
    }

    // The screen pixel of an object's centre.
    engine::Vector2 ScreenOf(const std::string& path) {
        auto* canvas = rt.Find("Canvas")->GetComponent<engine::Canvas>();
        return canvas->WorldToScreen(rt.Find(path)->transform.Position());
    }
    // A press and release within one frame at a screen pixel.
    void TapScreen(engine::Vector2 p) {
        engine::UIModule::Get().FeedPointer({p, true, false, true});
        Step();
    }
    // A tap at reference pixels (1080×1920, origin top left).
    void TapReference(float x, float y) {
        TapScreen({x * engine::Screen::width() / 1080.f, y * engine::Screen::height() / 1920.f});
    }
};

}  // namespace tw::testing
