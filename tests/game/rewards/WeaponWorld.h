/*
 * Sets up the world the weapon tests play in and records the weapon and money events raised there.
 * The constructor puts the clock and the recorder in place before it loads the scene, so objects
 * that start with the scene already use them. After that the helpers find panels by name, and
 * reach the menus through the panel switch.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/platform/FixedClock.h"
#include "engine/ui/Button.h"
#include "game/app/frame/EventManager.h"
#include "game/rewards/UIWeaponMenu.h"
#include "game/rewards/UIWeaponMenuButtonEvent.h"
#include "game/rewards/UIWeaponScrollView.h"
#include "game/rewards/WeponLottery.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {

// The weapon events one test heard, with their payloads.
class WeaponEvents {
  public:
    std::vector<std::pair<EVENT_TYPE, EventArg>> heard;

    WeaponEvents() {
        Listen<EVENT_TYPE::OnUnlockWeapon>();
        Listen<EVENT_TYPE::OnChangeWeapon>();
        Listen<EVENT_TYPE::OnCoinChanged>();
        Listen<EVENT_TYPE::OnDiamondChanged>();
    }
    // The registrations hold this object's address, so they must end with it, or a later event
    // would call into a destroyed recorder.
    ~WeaponEvents() {
        for (auto& stop : stoppers) stop();
    }
    std::vector<EventArg> Of(EVENT_TYPE e) const {
        std::vector<EventArg> out;
        for (auto& [type, arg] : heard)
            if (type == e) out.push_back(arg);
        return out;
    }

  private:
    template <EVENT_TYPE E>
    void On(const EventArg& a) {
        heard.emplace_back(E, a);
    }
    // A handler receives only the payload. Making the event a template argument gives each event
    // its own On, which knows what to record.
    template <EVENT_TYPE E>
    void Listen() {
        EventManager::StartListening(E, this, &WeaponEvents::On<E>);
        stoppers.push_back([this] { EventManager::StopListening(E, this, &WeaponEvents::On<E>); });
    }
    std::vector<std::function<void()>> stoppers;
};

// The shipped canvas with the weapon menu, the slot machine and the try-out panel, an ad
// manager on a test bridge (3-second ads), a fixed clock, the real tables and translations.
class WeaponWorld : public GameWorld {
  public:
    engine::FixedClock* clock = nullptr;
    // As a member it is destroyed before the GameWorld base, so the listeners leave while the
    // world still stands.
    std::unique_ptr<WeaponEvents> events;
    UIPanelSwitch* ps = nullptr;

    explicit WeaponWorld(const std::string& adMode = "ready")
        : GameWorld({.roots = {std::string(TW_FIXTURES_DIR) + "/menus",
                               std::string(TW_SOURCE_DIR) + "/assets"},
                     .stats = true,
                     .lang = true,
                     .ads = adMode}) {
        auto fixed = std::make_unique<engine::FixedClock>();
        // The platform takes ownership in the next statement; this plain pointer is kept so that
        // tests can move the time.
        clock = fixed.get();
        engine::Platform::SetClock(std::move(fixed));
        UseFixedTextMetrics();
        events = std::make_unique<WeaponEvents>();
        engine::SceneLoader::Load(rt, "menus");
        // Read after the load, because the switch comes with the scene.
        ps = UIPanelSwitch::instan.Get();
        Step();
        // A fresh player's calendar opens at launch; the player closes it first.
        if (engine::GameObject* signIn = Panel(UITool::SingInMenuPanel)) signIn->SetActive(false);
        Step();
    }

    engine::GameObject* Panel(const std::string& name) {
        return rt.Find("Canvas/BasePanel/Panel/" + name);
    }
    // Asks for the whole hierarchy: a panel that is on under a hidden parent does not count as
    // shown.
    bool Shown(const std::string& name) {
        auto* p = Panel(name);
        return p && p->ActiveInHierarchy();
    }
    UIWeaponMenu& menu() { return *ps->wm.Get(); }
    UIWeaponMenuButtonEvent& buttons() { return *ps->wbe.Get(); }
    WeponLottery* Reel(int i) {
        auto* go = Panel("WeaponLotteryPanel")->Find("Machine/Reel" + std::to_string(i));
        return go ? go->GetComponent<WeponLottery>() : nullptr;
    }
    void OpenMenu() {
        ps->OpenNextMenu(UITool::MainMenuPanel, UITool::WeaponBarMenuPanel);
        Step();
    }
    // The locked weapons of sheet i, in tile order.
    std::vector<int> Locked(int sheet) {
        std::vector<int> ids;
        UIWeaponMenuButtonEvent::IsLockList(menu().Sheet(sheet), ids);
        return ids;
    }
    void UnlockAllBut(int sheet, int keep) {
        // Locked returns its own list, so adding to the player's weapons does not disturb the
        // loop. No money is charged.
        for (int id : Locked(sheet))
            if (id != keep) player().weapons.push_back(id);
    }
    // Takes the catalogue number from 1. A missing panel, child or button counts as not pressable.
    bool DrawButtonPressable(int catalog) {
        auto* go = Panel(UITool::WeaponBarMenuPanel)
                       ->Find("BtnPanel" + std::to_string(catalog) + "/Ordinary");
        auto* b =
            go && go->ChildCount() ? go->GetChild(0)->GetComponent<engine::Button>() : nullptr;
        return b && b->IsInteractable();
    }
};

}  // namespace tw::testing
