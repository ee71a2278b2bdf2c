/*
 * Flies the knife from its end point back to startPos over flyTime, then calls OnReachEndPos
 * unless it is gone or removed by then.
 */
#include "game/skills/SkillBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/play/Knife.h"

namespace tw {

bool SkillBack::OnWeaponEnd(Knife& knife) {
    onGoFired = false;
    engine::Ref<Knife> self(&knife);
    engine::Tweens::Move(knife.gameObject(), knife.startPos, knife.flyTime).OnComplete([self] {
        if (Knife* k = self.Get())
            if (!k->removed) k->OnReachEndPos();
    });
    knife.endPos = originPosEnd;
    return true;
}

}  // namespace tw
