/*
 * Sets the waiting knife's originScale to param1 in x and y and resizes it; a normal throw sets
 * originScale back to 1.
 */
#include "game/skills/SkillBig.h"

#include "game/play/Knife.h"

namespace tw {

SkillBig::SkillBig(int skillId) : SkillBase(skillId) {
    scale = Param1();
}

bool SkillBig::OnWeaponCreate(Knife& knife) {
    knife.originScale = {scale, scale, 0};
    knife.Resize();
    onCreateFired = true;
    return false;
}

bool SkillBig::OnWeaponNormalGo(Knife& knife) {
    knife.originScale = {1, 1, 1};
    return false;
}

}  // namespace tw
