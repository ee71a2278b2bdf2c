#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"

namespace tw {

class GameManager;
class Knife;

// Puts the equipped weapon's knives on the launcher, throws them on taps and keeps the ones
// in the air; owned by the controller.
class KnifeManager {
  public:
    KnifeManager();
    virtual ~KnifeManager();
    KnifeManager(const KnifeManager&) = delete;
    KnifeManager& operator=(const KnifeManager&) = delete;

    static constexpr int kPoolSize = 12;

    int knifeFlies = 0;
    engine::Ref<Knife> currentKnife;
    std::vector<engine::Ref<Knife>> flyingKnifies;
    GameManager* gameManager = nullptr;

    void Init(GameManager& owner);
    void OnRemove();
    virtual void InitWeapon();
    void OnClick();
    void CreateKnife();
    void ClearKnifies();
    bool OnKnifeReachEnd(Knife& knife);
    virtual std::string GetKnifePrefabName();

  protected:
    virtual void CreateStartScreenKnife();
    virtual void ChangeWeapon(const EventArg& parameter);
    // Takes a knife from the pool under the controller's knife root.
    Knife* SpawnKnife();

  private:
    void ClearKnifePool();
    void OnStartGame();
    void OnGameFinishPiece();
    void OnSkillReady();
    void OnExitToMenu();
    void ChangeWeaponSlot(const EventArg& parameter) { ChangeWeapon(parameter); }

    // The knives being put away, kept beside flyingKnifies (both with room made up front) so
    // that clearing them between pieces allocates nothing.
    std::vector<engine::Ref<Knife>> clearing_;
    bool listening = false;
    std::shared_ptr<char> life = std::make_shared<char>(0);
};

}  // namespace tw
