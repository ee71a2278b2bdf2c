#pragma once

#include "game/skills/SkillBase.h"

namespace tw {

// The knife zigzags up the whole board instead of flying straight; it is judged as a normal
// throw.
class SkillSnake : public SkillBase {
  public:
    explicit SkillSnake(int skillId) : SkillBase(skillId) {}

    bool OnWeaponSkillGo(Knife& knife) override;
};

}  // namespace tw
