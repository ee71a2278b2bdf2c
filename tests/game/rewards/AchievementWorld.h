/*
 * Sets up the shipped menu canvas for the achievement tests and gives them short ways to reach its
 * panels, rows and buttons. The managers come first, then the optional hook, the audio manager and
 * at last the scene, after which one frame is run so that tests start from a settled screen. The
 * lookups pass null along, so a chain of them ends in a plain false instead of a crash.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/app/AudioManager.h"
#include "game/rewards/AchievementCollector.h"
#include "game/rewards/UIAchimentMenuButtonEvent.h"
#include "game/rewards/UINewAchimentMenu.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "tests/game/GameWorld.h"

namespace tw::testing {

// The shipped canvas with the achievement collector built before it, as at start-up; a save
// record in memory, the real tables and translations, analytics recorded.
class AchievementWorld : public GameWorld {
  public:
    // Set from the switcher's static instance once the scene has loaded; the hook runs earlier and
    // cannot use it.
    UIPanelSwitch* ps = nullptr;

    // beforeScene runs once the managers stand and before the scene wakes (a returning
    // player's record, platform doubles).
    explicit AchievementWorld(int width = 1080, int height = 1920,
                              const std::function<void(GameWorld&)>& beforeScene = {})
        : GameWorld({.roots = ShippedRoots("/menus"),
                     .stats = true,
                     .lang = true,
                     .achievements = true,
                     .width = width,
                     .height = height}) {
        UseFixedTextMetrics();
        if (beforeScene) beforeScene(*this);
        auto& g = Global::Singleton();
        g.audioManager = std::make_unique<AudioManager>(config(), save());
        engine::SceneLoader::Load(rt, "menus");
        ps = UIPanelSwitch::instan.Get();
        Step();
    }

    // Runs before the base class is torn down, so the audio manager goes while the fixture beneath
    // it still stands.
    ~AchievementWorld() { Global::Singleton().audioManager.reset(); }

    UIAchimentMenuButtonEvent& board() {
        return *dynamic_cast<UIAchimentMenuButtonEvent*>(ps->Achievements());
    }
    AchievementGroups& groups() { return *board().Groups(); }
    UINewAchimentMenu& notice() {
        return *Panel(UITool::NewAchimentShowPanel)->GetComponent<UINewAchimentMenu>();
    }
    engine::GameObject* Panel(const std::string& name) {
        return rt.Find("Canvas/BasePanel/Panel/" + name);
    }
    // Asks for the whole parent chain to be active: a panel switched on under a hidden parent does
    // not count as shown.
    bool Shown(const std::string& name) {
        auto* p = Panel(name);
        return p && p->ActiveInHierarchy();
    }
    // The extra frame lets the opened panel run its first update before a test reads it.
    void Open(const std::string& from, const std::string& to) {
        ps->PanelSwitch(from, to, UIAnEnum::nll);
        Step();
    }
    // The "All" row showing a display group, or null.
    engine::GameObject* AllRow(int displaygroup) {
        // The board's rows stand in the same order as the groups, so one index serves both; -1
        // means the group is not in the list.
        const int k = groups().IndexOf(displaygroup);
        return k < 0 ? nullptr : board().allObjList[static_cast<size_t>(k)].Get();
    }
    engine::GameObject* AwardButton(int displaygroup) {
        engine::GameObject* row = AllRow(displaygroup);
        return row ? row->Find("GetImage/AwardButton") : nullptr;
    }
    // False covers a missing row, a missing button and a disabled one alike, so a test that needs
    // the button to exist must check that separately.
    bool Pressable(engine::GameObject* go) {
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->IsInteractable();
    }
    // Raises startId and the later tiers of its run, not the earlier ones: Count(29, 5) adds 5 to
    // the whole level run, while starting at 31 would leave 29 and 30 alone.
    void Count(int startId, int times) {
        for (int i = 0; i < times; ++i) Global::Singleton().achievementCollector->CountRun(startId);
    }
    int Diamonds() { return save().GetDiamond(); }
};

}  // namespace tw::testing
