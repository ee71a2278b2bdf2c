#pragma once

#include <memory>

#include "game/app/EventArg.h"
#include "game/data/FakeInt.h"
#include "game/skills/SkillBase.h"

namespace tw {

class GameManager;

// Holds the equipped weapon's skill for one controller: its energy, its requirement and the
// behaviour object the launcher consults on every throw.
class Skill {
  public:
    explicit Skill(GameManager& gameManager);
    virtual ~Skill();

    std::shared_ptr<SkillBase> skill;
    std::shared_ptr<SkillBase> lastSkill;
    bool enabled = false;
    FakeInt energy;
    FakeInt max;

    void OnRemove();
    void AddEnergy();
    bool CheckSKillReady() const;
    void UseSkill();
    void ClearEnergy();
    void HideBoard(const EventArg& parameter = {});
    void ShowHideUI(bool show);
    // The ready glow of the skill bar; the bar itself comes with the skill screens.
    void ShowSkillEffect(bool show);

  protected:
    void InitWeapon(const EventArg& parameter);
    void OnStartGame();
    void RefreshBlocks();
    virtual void InitSkillClass(int weaponId);

    GameManager* gameManager = nullptr;
    bool listening = false;
};

}  // namespace tw
