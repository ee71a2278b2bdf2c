#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/bot/PanelLookup.h"
#include "game/screens/UITool.h"

namespace tw {

class UIPanelSwitch;

// For --autoplay: collects every achievement tier that is ready when the main menu shows, by
// opening the achievement panel and tapping each collect button, and closes the notice of new
// tiers after a level.
class AchievementAutoPlayer : public engine::Component {
  public:
    // Seconds a screen shows before the first tap (rows pop in), and between taps.
    static constexpr float kSettle = 0.9f;
    static constexpr float kBetweenTaps = 0.4f;

    // Adds the bot to go when the command line asks for autoplay.
    static AchievementAutoPlayer* AttachIfRequested(engine::GameObject& go);

    // Whether a tier is ready while the main menu shows.
    bool HasWork() const;

    void Update() override;

  private:
    void HookOtherBots();
    void DriveAchievements(engine::GameObject& panel);
    engine::GameObject* VisiblePanel(UIPanelSwitch& ps) const;
    void Tap(engine::GameObject& target);

    engine::Ref<engine::GameObject> shown_;
    float shownFor_ = 0;
    float sinceTap_ = 0;
    bool hookedMenu_ = false;
    // Kept lookups change nothing the bot decides.
    mutable PanelLookup mainPanel_{UITool::MainMenuPanel};
    mutable PanelLookup achievementPanels_[2] = {PanelLookup(UITool::NewAchimentShowPanel),
                                                 PanelLookup(UITool::AchimentMenuPanel)};
};

}  // namespace tw
