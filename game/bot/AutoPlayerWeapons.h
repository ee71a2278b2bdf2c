#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/bot/PanelLookup.h"
#include "game/screens/UITool.h"

namespace tw {

// For --autoplay: spends what the bot earns as a player would. Whenever a draw is affordable,
// and every few levels to save up with the menu's coin videos, it goes from the start of a level
// back to the main menu and on to the weapon menu, turns to the sheet it can pay for, draws,
// watches the reels, equips the new weapon and goes back to play on with it.
class AutoPlayerWeapons : public engine::Component {
  public:
    // Seconds the main menu shows before the bot opens the weapons (the menu tapper starts
    // play at 1 s).
    float menuDelay = 0.5f;
    float drawDelay = 1.2f;
    float equipDelay = 1.0f;
    // Won levels after which the bot goes shopping even when it cannot pay yet (it watches
    // coin videos there); coin videos watched at most per visit.
    int levelsBetweenVisits = 4;
    int videosPerVisit = 4;

    // Adds the bot to go when the command line asks for autoplay.
    static AutoPlayerWeapons* AttachIfRequested(engine::GameObject& go);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class Drag { None, Start, Move, End };
    void OnMainMenu(engine::GameObject& menu);
    void OnWeaponMenu(engine::GameObject& menu);
    void OnLottery(engine::GameObject& lottery);
    void OnLevelStart(engine::GameObject& hud);
    void OnGameStart();
    void OnGameFinishLevel();
    // Whether the bot should go shopping now: a draw is affordable, or a visit to save up is due.
    bool WantsToShop() const;
    bool WatchCoinVideo(engine::GameObject& menu, int page);
    // The sheet index (0 to 2) of an affordable draw with something left to win; -1 if none.
    static int AffordablePage();
    // Taps the object's centre through the UI, at least `gap` seconds after the last tap.
    bool Tap(engine::GameObject* target, float gap = 0.4f);
    void StepDrag();
    bool Visible(engine::GameObject* go) const { return go && go->ActiveInHierarchy(); }

    static const std::string& LotteryPanelName();

    engine::Ref<engine::GameObject> shown_;
    PanelLookup lotteryPanel_{LotteryPanelName()};
    PanelLookup weaponsPanel_{UITool::WeaponBarMenuPanel};
    PanelLookup mainPanel_{UITool::MainMenuPanel};
    PanelLookup hudPanel_{UITool::GameMenuPanel};
    float shownFor_ = 0;
    float sinceTap_ = 1000;
    bool drew_ = false;
    int wonSinceVisit_ = 0;
    int videosThisVisit_ = 0;
    bool visitDue_ = true;  // at start: the first main menu saves up for a first draw
    float sinceGameStart_ = 1000;
    bool pausing_ = false;
    bool releasePending_ = false;
    engine::Vector2 releaseAt_;  // the bot paused a level to go back to the main menu
    // The balance when the bot last left the weapon menu without drawing: it comes back only
    // once the balance has changed.
    long long leftEmptyAt_ = -1;
    Drag drag_ = Drag::None;
    int dragFrames_ = 0;
    int dragDir_ = 0;
};

}  // namespace tw
