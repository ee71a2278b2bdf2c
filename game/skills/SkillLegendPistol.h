#pragma once

#include "game/skills/SkillGunBase.h"

namespace tw {

// The pistol: one straight bullet per tap.
class SkillLegendPistol : public SkillGunBase {
  public:
    explicit SkillLegendPistol(int skillId);

    bool OnWeaponNormalGo(Knife& knife) override;
};

}  // namespace tw
