#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tw {

// For --autoplay: spends what the bot earns as a player would. From the main menu it opens the
// weapon menu whenever a draw is affordable, turns to the sheet it can pay for, draws, watches
// the reels, equips the new weapon and goes back to play on with it.
class AutoPlayerWeapons : public engine::Component {
  public:
    // Seconds the main menu shows before the bot opens the weapons (the menu tapper starts
    // play at 1 s).
    float menuDelay = 0.5f;
    float drawDelay = 1.2f;
    float equipDelay = 1.0f;

    // Adds the bot to go when the command line asks for autoplay.
    static AutoPlayerWeapons* AttachIfRequested(engine::GameObject& go);

    void Update() override;

  private:
    enum class Drag { None, Start, Move, End };
    void OnMainMenu(engine::GameObject& menu);
    void OnWeaponMenu(engine::GameObject& menu);
    void OnLottery(engine::GameObject& lottery);
    // The sheet index (0 to 2) of an affordable draw with something left to win; -1 if none.
    static int AffordablePage();
    bool Tap(engine::GameObject* target);
    void StepDrag();
    bool Visible(engine::GameObject* go) const { return go && go->ActiveInHierarchy(); }

    engine::Ref<engine::GameObject> shown_;
    float shownFor_ = 0;
    float sinceTap_ = 1000;
    bool drew_ = false;
    // The balance when the bot last left the weapon menu without drawing: it comes back only
    // once the balance has changed.
    long long leftEmptyAt_ = -1;
    Drag drag_ = Drag::None;
    int dragFrames_ = 0;
    int dragDir_ = 0;
};

}  // namespace tw
