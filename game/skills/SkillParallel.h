#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/skills/SkillBase.h"

namespace tw {

// Knives side by side: extra knives stand beside the launcher's knife while the skill is ready
// and all fly straight up together; the launcher's knife judges them.
class SkillParallel : public SkillBase {
  public:
    explicit SkillParallel(int skillId);

    int count = 0;
    std::vector<engine::Ref<Knife>> others;
    float gap_2 = 0.5f;
    float gap_3 = 0.9f;

    bool OnWeaponCreate(Knife& knife) override;
    bool OnWeaponSkillGo(Knife& knife) override;
    void OnCreateRevert() override;

    float GetShift(int index) const;
};

}  // namespace tw
