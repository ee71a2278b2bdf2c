#pragma once

#include "game/skills/SkillBase.h"

namespace tw {

// A row of knives up the same line, one after another; the last one judges the row.
class SkillInRow : public SkillBase {
  public:
    explicit SkillInRow(int skillId);

    int count = 0;
    static constexpr float kSpacing = 0.06f;

    bool OnWeaponSkillGo(Knife& knife) override;
};

}  // namespace tw
