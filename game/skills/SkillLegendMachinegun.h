#pragma once

#include "game/skills/SkillGunBase.h"

namespace tw {

// The machine gun: two quick shots per tap, the second one scattered sideways.
class SkillLegendMachinegun : public SkillGunBase {
  public:
    explicit SkillLegendMachinegun(int skillId);
};

}  // namespace tw
