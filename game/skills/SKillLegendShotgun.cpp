/*
 * Fills in the shotgun's numbers on the shared gun base, calling Prepare() once all are set.
 */
#include "game/skills/SKillLegendShotgun.h"

namespace tw {

SKillLegendShotgun::SKillLegendShotgun(int skillId) : SkillGunBase(skillId) {
    bulletMin = bulletMax = 2;
    shootMin = shootMax = 1;
    shootDelay = 0.2f;
    spread = {-1, 1};
    recoil = {0, -1.5f};
    bulletPos = {-0.306f, -3.8f, 0};
    bulletName = "bullet_shotgun";
    fireEffectName = "kaihuo_sandanqiang";
    fireEffectPos = {-0.29f, -3.71f, 0};
    shootAudio = AUDIO_SFX::SHOTGUN_GUN;
    Prepare();
}

bool SKillLegendShotgun::OnWeaponNormalGo(Knife& knife) {
    SkillGunBase::OnWeaponNormalGo(knife);
    Kick(knife, shootDelay);
    return true;
}

}  // namespace tw
