/*
 * Fills in the gun settings that the base class works with; equal minimum and maximum values fix
 * the counts, and Prepare() runs last, once all are set.
 */
#include "game/skills/SkillLegendMachinegun.h"

namespace tw {

SkillLegendMachinegun::SkillLegendMachinegun(int skillId) : SkillGunBase(skillId) {
    bulletMin = bulletMax = 1;
    shootMin = shootMax = 2;
    shootDelay = 0.08f;
    spread = {-0.5f, 0.5f};
    bulletPos = {-0.066f, -3.2f, 0};
    bulletName = "bullet_machinegun";
    fireEffectName = "kaihuo_jiatelin";
    fireEffectPos = {-0.09f, -3.1f, 0};
    shootAudio = AUDIO_SFX::GATLING_GUN;
    Prepare();
}

}  // namespace tw
