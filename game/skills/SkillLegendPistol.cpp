/*
 * Sets up the shared gun base for single shots with no spread, and wraps its tap handler so that
 * the result is true whatever the base returns.
 */
#include "game/skills/SkillLegendPistol.h"

namespace tw {

SkillLegendPistol::SkillLegendPistol(int skillId) : SkillGunBase(skillId) {
    bulletMin = bulletMax = 1;
    shootMin = shootMax = 1;
    shootDelay = 0.2f;
    spread = {0, 0};
    bulletPos = {0, -4.7f, 0};
    bulletName = "bullet_pistol";
    fireEffectName = "kaihuo_shouqiang";
    fireEffectPos = {0, -4.45f, 0};
    shootAudio = AUDIO_SFX::GUN_PISTOL;
    Prepare();
}

bool SkillLegendPistol::OnWeaponNormalGo(Knife& knife) {
    SkillGunBase::OnWeaponNormalGo(knife);
    return true;
}

}  // namespace tw
