#pragma once

#include "game/play/KnifeManager.h"

namespace tw {

class ChallengeGameManager;

// The launcher of the challenge mode: it throws the weapon of the hand in use (or the
// last-chance weapon) and changes weapon only during play.
class ChallengeKnifeManager : public KnifeManager {
  public:
    void InitWeapon() override;
    std::string GetKnifePrefabName() override;

  protected:
    void CreateStartScreenKnife() override;
    void ChangeWeapon(const EventArg& parameter) override;

  private:
    ChallengeGameManager* Owner() const;
    bool HandEmpty() const;
};

}  // namespace tw
