#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/FakeInt.h"
#include "game/play/GameManager.h"

namespace engine {
class SkeletonAnimation;
}

namespace tw {

// Play in the challenge mode: a hand of weapons used as lives one after the other, endless
// waves, a score that only grows and one last chance with a bonus weapon.
class ChallengeGameManager : public GameManager {
  public:
    static constexpr float kEntranceTime = 2.f;
    static constexpr float kNextWeaponDelay = 0.6f;
    static constexpr float kContinueDelay = 0.5f;
    // Entrances: 0 the first weapon, 1 to 3 the following ones, 4 the hand's last, 5 the
    // last chance.
    static constexpr int kEntrances = 6;

    std::vector<engine::Ref<engine::SkeletonAnimation>> startAnimation;
    std::optional<FakeInt> continueWeapon;

    int HandSize() const;
    int GetWeaponIndex() const;
    int GetWeaponID() const;
    void SwitchToNextKnife();
    void AddSkillEnergy(int id);
    // Which entrance the weapon in use (or the last-chance weapon) comes in with.
    int StartAnimationEntry(bool extra) const;
    void PlayStartAnimation(std::function<void()> callback, bool extra);

    void ResetLife() override;
    void OnKnifeMiss() override;
    void OnKnifeHit(Knife* knife, engine::Transform* fruit) override;
    void OnGameContinue(const EventArg& parameter) override;

    void Awake() override;
    void OnEnable() override;

  protected:
    std::unique_ptr<KnifeManager> MakeKnifeManager() override;
    void OnStartGame() override;
    void ResetGame(bool createKnife) override;
    void SaveGame() override {}

  private:
    // Runs fn after delay unless the game was left meanwhile.
    void After(float delay, std::function<void(ChallengeGameManager&)> fn);
    void ShowPieceRoot();
};

}  // namespace tw
