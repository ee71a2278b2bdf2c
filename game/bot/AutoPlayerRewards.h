#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/bot/PanelLookup.h"
#include "game/screens/UITool.h"

namespace tw {

// For --autoplay: goes through the prize wheels and the sign-in calendar as a player would —
// spins every free spin (the daily one from the main menu when it is ready), declines the
// paid second spin (takes it by the test ad with --autoplay-continue), equips a won weapon
// and collects the day's gift plainly.
class AutoPlayerRewards : public engine::Component {
  public:
    bool takeSecondSpin = false;

    // Adds the bot to go when the command line asks for it.
    static AutoPlayerRewards* AttachIfRequested(engine::GameObject& go);

    void Update() override;

  private:
    void OnWheel(engine::GameObject& panel);
    void OnSignIn(engine::GameObject& panel);
    void OnMainMenu(engine::GameObject& menu);
    // Taps the child at path once it has been visible and pressable for `after` seconds.
    bool TapWhenReady(engine::GameObject& panel, const char* path, float after);

    engine::Ref<engine::GameObject> shown_;
    float shownFor_ = 0;
    float sinceTap_ = 0;
    std::string lastTapped_;
    PanelLookup panels_[4] = {
        PanelLookup(UITool::MainMenuPanel), PanelLookup(UITool::JuiceLotteryMenuPanel),
        PanelLookup(UITool::DailyLotteryMenuPanel), PanelLookup(UITool::SingInMenuPanel)};
};

}  // namespace tw
