/*
 * Launches param1 knives in a row, the given one first: for 3, Go gets 0, 0.06 and 0.12, and
 * isSkill is true, true and false.
 */
#include "game/skills/SkillInRow.h"

#include "game/play/Knife.h"

namespace tw {

SkillInRow::SkillInRow(int skillId) : SkillBase(skillId) {
    count = static_cast<int>(Param1());
}

bool SkillInRow::OnWeaponSkillGo(Knife& knife) {
    hit = false;
    if (count <= 0) return true;
    for (int i = 0; i < count; ++i) {
        Knife* k = i == 0 ? &knife : TakeKnife();
        if (!k) break;
        k->skill = Self();
        k->isSkill = i == 0 ? true : i != count - 1;
        k->Go(static_cast<float>(i) * kSpacing);
    }
    return true;
}

}  // namespace tw
