#pragma once

#include "game/skills/SkillBase.h"

namespace tw {

// The special knife grows on the launcher and flies enlarged.
class SkillBig : public SkillBase {
  public:
    explicit SkillBig(int skillId);

    float scale = 1;

    bool OnWeaponCreate(Knife& knife) override;
    bool OnWeaponNormalGo(Knife& knife) override;
};

}  // namespace tw
