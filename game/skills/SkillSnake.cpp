/*
 * Moves the knife along seven points that switch between x = -2 and 2 while y climbs by 3, then
 * reports the arrival through OnReachEndPos.
 */
#include "game/skills/SkillSnake.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/play/Knife.h"

namespace tw {

bool SkillSnake::OnWeaponSkillGo(Knife& knife) {
    onGoFired = false;
    float y0 = originPosStart.y;
    std::array<engine::Vector3, 7> points;
    for (int i = 0; i < 7; ++i)
        points[i] = {i % 2 == 0 ? -2.f : 2.f, y0 + 3.f * static_cast<float>(i), 0};
    knife.ready = false;
    knife.sequence.Kill();
    // Old tweens are killed before the scale and path tweens start; killing later would stop those
    // as well.
    engine::Tweens::Kill(&knife.gameObject());
    engine::Tweens::Scale(knife.gameObject(), knife.originScale, 0.02f);
    engine::Ref<Knife> self(&knife);
    engine::Tweens::Path(knife.gameObject(), points, knife.flyTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (Knife* k = self.Get()) k->OnReachEndPos();
        });
    return true;
}

}  // namespace tw
