#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/skills/SkillBase.h"

namespace tw {

// A fan of knives: extra knives stand beside the launcher's knife while the skill is ready and
// fly out at spread angles with it; the launcher's knife judges the whole fan.
class SkillFan : public SkillBase {
  public:
    explicit SkillFan(int skillId);

    int count = 0;
    std::vector<engine::Ref<Knife>> others;
    float gap_2 = 0.2f;
    float gap_3 = 0.35f;
    float gap_4 = 0.45f;
    float tan5 = 0.08748866f;
    float tan10 = 0.40402624f;
    float tan15 = 0.40402624f;

    bool OnWeaponCreate(Knife& knife) override;
    bool OnWeaponSkillGo(Knife& knife) override;
    void OnCreateRevert() override;

    float GetEndX(int index) const;
    float GetRotate(int index) const;
    // Sideways shift of extra knife index from the launch position.
    float GetShift(int index) const;
};

}  // namespace tw
