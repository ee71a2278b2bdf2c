#pragma once

#include "game/skills/SkillGunBase.h"

namespace tw {

// The laser: a short shot per tap, and when charged a long beam that cuts everything it
// touches for a second.
class SkillLegendBeam : public SkillGunBase {
  public:
    explicit SkillLegendBeam(int skillId);

    float big_beam_time = 1;
    static constexpr const char* kLongBeamName = "jiguang_long";

    void PreloadBullets() override;
    bool OnWeaponNormalGo(Knife& knife) override;
    bool OnWeaponSkillGo(Knife& knife) override;

  private:
    void CreateBigBeam(Knife& knife);
};

}  // namespace tw
