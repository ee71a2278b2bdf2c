#pragma once

#include "game/skills/SkillBase.h"

namespace tw {

// The special knife comes back down to the launcher after its flight, cutting on the way down
// too, and is judged there.
class SkillBack : public SkillBase {
  public:
    explicit SkillBack(int skillId) : SkillBase(skillId) {}

    bool OnWeaponEnd(Knife& knife) override;
};

}  // namespace tw
