#pragma once

#include "game/skills/SkillGunBase.h"

namespace tw {

// The shotgun: two bullets per tap, one straight and one scattered, with a hard kick back.
class SKillLegendShotgun : public SkillGunBase {
  public:
    explicit SKillLegendShotgun(int skillId);

    bool OnWeaponNormalGo(Knife& knife) override;
};

}  // namespace tw
