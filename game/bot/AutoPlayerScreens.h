#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"
#include "game/bot/PanelLookup.h"
#include "game/screens/UITool.h"

namespace tw {

// For --autoplay: taps through the screens around a level as a player would — "next" on the
// success screen, the continue offer declined (or taken by ad with --autoplay-continue), retry
// on the defeat screen, and the close button of anything else that opens. With
// "--autoplay-fail 3+,4" the bot misses on purpose in levels 3 and 4 until each has failed
// once, taking the continue where the level is marked "+".
class AutoPlayerScreens : public engine::Component {
  public:
    bool takeContinue = false;
    // Level → whether its continue offer is taken.
    std::map<int, bool> failPlan;
    // Panels another bot behaviour goes through; this one leaves them alone.
    static inline std::set<std::string> handledElsewhere;

    // Adds the tapper to go when the command line asks for the bot.
    static AutoPlayerScreens* AttachIfRequested(engine::GameObject& go);
    // "3+,4" → {3: take, 4: decline}; bad items are skipped.
    static std::map<int, bool> ParseFailPlan(const std::string& text);

    // A press and release at the object's centre, through the UI.
    static void TapObject(engine::GameObject& target);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnGameStart();
    void OnGameFailed();
    bool ContinueThisLevel() const;
    // Taps the object's centre through the UI once it has been visible for `after` seconds.
    bool TapWhenReady(engine::GameObject* panel, const char* path, float after);
    void Tap(engine::GameObject& target);
    static int Level();

    std::set<int> failed_;
    float botSkill_ = 1;
    engine::Ref<engine::GameObject> shown_;
    float shownFor_ = 0;
    float sinceTap_ = 0;
    // The screens around a level, the later ones first when several are shown.
    PanelLookup levelScreens_[4] = {
        PanelLookup(UITool::ContinuedLifeMenuPanel), PanelLookup(UITool::DefeatedMenuPanel),
        PanelLookup(UITool::SucceedMenuPanel), PanelLookup(UITool::GoldAccountMenuPanel)};
};

}  // namespace tw
