#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillBase.h"

namespace tw {

// The fan blade: the next knife becomes a slow, spinning blade that sweeps up the board and is
// judged as a normal throw.
class SkillLegendFan : public SkillBase {
  public:
    explicit SkillLegendFan(int skillId) : SkillBase(skillId) {}

    engine::Ref<engine::GameObject> animation;
    engine::Ref<Knife> skillKnife;

    static constexpr const char* kBladeName = "legend_fan";
    static constexpr float kBladeFlyTime = 1.5f;
    static constexpr float kAfterFlyTime = 0.4f;

    bool OnWeaponCreate(Knife& knife) override;
    bool OnWeaponSkillGo(Knife& knife) override;
    bool OnWeaponEnd(Knife& knife) override;
    void OnCreateRevert() override;
    void OnUnquiped() override;

  private:
    // Takes the blade off its knife and gives the knife its picture back.
    void Detach(Knife& knife);
    float preparedFlyTime = 0.3f;
    bool preparedRotate = false;
};

}  // namespace tw
