#pragma once

#include "game/skills/SkillBase.h"

namespace tw {

// Once fired, every throw of the weapon that cuts enough fruits pays a bonus when it ends:
// coins for one skill id, points for the other.
class SkillComboExtra : public SkillBase {
  public:
    explicit SkillComboExtra(int skillId);

    int comboCount = 0;
    static constexpr int kCoinBonus = 2;
    static constexpr int kScoreBonus = 5;

    bool OnWeaponEnd(Knife& knife) override;
};

}  // namespace tw
