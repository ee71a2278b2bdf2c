#include "game/skills/SkillBase.h"

namespace tw {

bool SkillBase::OnWeaponCreate(Knife&) {
    onCreateFired = true;
    return false;
}

bool SkillBase::OnWeaponNormalGo(Knife&) {
    return false;
}

bool SkillBase::OnWeaponSkillGo(Knife&) {
    onCreateFired = false;
    onGoFired = true;
    return false;
}

bool SkillBase::OnWeaponEnd(Knife&) {
    return false;
}

void SkillBase::OnCreateRevert() {
    onCreateFired = false;
}

void SkillBase::OnUnquiped() {}

}  // namespace tw
