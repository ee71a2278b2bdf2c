#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/app/frame/EventArg.h"
#include "game/data/FakeInt.h"
#include "game/skills/SkillBase.h"

namespace tw {

class GameManager;
class SkillUI;

// Holds the equipped weapon's skill for one controller: its energy, its requirement, the skill
// bar and the behaviour object the launcher consults on every throw.
class Skill {
  public:
    explicit Skill(GameManager& gameManager);
    virtual ~Skill();
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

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
    // The ready glow of the skill bar.
    void ShowSkillEffect(bool show);
    SkillUI* GetSkillUI() const { return skillUI.Get(); }

    // The behaviour class the skill id names; null for an id that has none.
    static std::shared_ptr<SkillBase> MakeBehaviour(int skillId);

  protected:
    void InitWeapon(const EventArg& parameter);
    void InitSkillUI();
    void OnStartGame();
    void RefreshBlocks();
    virtual void InitSkillClass(int weaponId);

    GameManager* gameManager = nullptr;
    engine::Ref<SkillUI> skillUI;

  private:
    void StopListening();
    bool listening = false;
};

}  // namespace tw
