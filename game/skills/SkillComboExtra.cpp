/*
 * Pays a bonus when a throw ends with a combo of at least param1: 2 coins for CUT6, 5 points for
 * CUT4. With param1 at 3, a combo of 3 pays and 2 does not.
 */
#include "game/skills/SkillComboExtra.h"

#include "game/app/Managers.h"
#include "game/data/SaveManager.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/PlayConfig.h"
#include "game/skills/SKILL_TYPE.h"

namespace tw {

SkillComboExtra::SkillComboExtra(int skillId) : SkillBase(skillId) {
    comboCount = static_cast<int>(Param1());
}

bool SkillComboExtra::OnWeaponEnd(Knife& knife) {
    if (knife.combo < comboCount) return false;
    if (id == static_cast<int>(SKILL_TYPE::CUT6)) {
        if (SaveManager* save = Managers::Save()) save->ChangeCoin(kCoinBonus, "unknown");
    } else if (id == static_cast<int>(SKILL_TYPE::CUT4)) {
        if (GameManager* gm = Controller()) gm->AddScore(kScoreBonus);
    }
    return false;
}

}  // namespace tw
