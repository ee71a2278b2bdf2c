#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace tw {

// For --autoplay --autoplay-challenge: enters the challenge from the main menu whenever the
// mode is open, prepares the hand, lets the play bot throw (missing now and then, so that the
// hand runs out), declines the last chance (takes it by the test ad with --autoplay-continue),
// collects a closed period's prize, looks at the ranking and goes back to the normal game,
// where it plays a normal level before the next challenge game.
class AutoPlayerChallenge : public engine::Component {
  public:
    // How often the play bot hits in the challenge: a perfect player would never end a game.
    float challengeSkill = 0.85f;
    // Normal levels finished between two challenge games.
    int normalLevelsBetween = 1;
    bool takeContinue = false;

    // Adds the bot to go when the command line asks for it.
    static AutoPlayerChallenge* AttachIfRequested(engine::GameObject& go);

    // Whether the bot wants the main menu for itself (the menu's own tapper holds off).
    bool WantsMenu() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnGameFinishLevel();
    void OnChallengeGameEnd();
    void OnGameStart();
    void NormalMode(float dt);
    void ChallengeMode(float dt);
    // Taps the object at path below root (a button) once it has been visible `after` seconds.
    bool TapWhenReady(engine::GameObject* root, const char* path, float after);
    void Tap(engine::GameObject& target);
    void Track(engine::GameObject* screen);

    bool wantChallenge_ = true;
    bool leaveLevel_ = false;
    bool inGame_ = false;
    int normalLevels_ = 0;
    int gamesThisVisit_ = 0;
    engine::Ref<engine::GameObject> screen_;
    float screenFor_ = 0;
    float sinceTap_ = 1000;
    std::optional<engine::Vector2> release_;
};

}  // namespace tw
