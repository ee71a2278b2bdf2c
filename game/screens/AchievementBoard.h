#pragma once

namespace tw {

// What the menus and result screens ask of the achievement panel, which lives in a folder
// above them and hands itself down through the panel switcher.
class AchievementBoard {
  public:
    virtual ~AchievementBoard() = default;
    // Once, by the panel switcher at start-up, before the panel is first shown.
    virtual void Init() = 0;
    // A level starts: remember where every group stands.
    virtual void InitTheGameNewAchiment() = 0;
    // Whether a group reached a new tier since the level started.
    virtual bool IsTheGameGetNewAchiment() = 0;
    // Whether any group's current tier is reached (the main menu's badge).
    virtual bool IsNewAllAchi() = 0;
};

}  // namespace tw
