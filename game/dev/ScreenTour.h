#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace tw {

// Development builds: walks the game to one named screen the way a player would (taps on its
// buttons, or the bot's play), lets it settle and ends the run, so that a screenshot of the
// last frame shows that screen. Used by scripts/contact-sheet.
class ScreenTour : public engine::Component {
  public:
    // Seconds a reached screen is left to finish its entrance before the run ends.
    static constexpr float kSettle = 1.2f;
    // Game seconds one step may wait for its object before the tour gives up.
    static constexpr float kStepLimit = 280;

    // The steps that reach a screen ("tap P", "see P", "gone P", "open PANEL", "show P",
    // "hide P", "press X Y", "wait S"); empty for an unknown name.
    static std::vector<std::string> Steps(const std::string& screen);
    // Every screen the tour knows, in the order of the contact sheet.
    static std::vector<std::string> Screens();
    // The object whose path ends with path ("Window/CloseButton"), active or not; the first
    // found below the canvas and the other roots.
    static engine::GameObject* FindBySuffix(const std::string& path);

    std::string screen;

    void Start() override;
    void Update() override;

  private:
    bool Perform(const std::string& step);
    std::vector<std::string> steps_;
    std::size_t next_ = 0;
    float stepTime_ = 0;
    float settled_ = -1;
};

}  // namespace tw
