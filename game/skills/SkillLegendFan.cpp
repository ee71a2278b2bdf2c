/*
 * Turns the waiting knife into a slow blade by hiding its sprite and hanging a pooled blade effect
 * on it. skillKnife marks the one knife that carries the blade, and the effect itself is kept for
 * reuse between throws. The disguise comes off at the end of the flight, on a revert before
 * launch, on unequipping, or through a delayed check after launch.
 */
#include "game/skills/SkillLegendFan.h"

#include "engine/tween/Tweens.h"
#include "game/play/Knife.h"

namespace tw {

bool SkillLegendFan::OnWeaponCreate(Knife& knife) {
    // A repeated ready signal stops here; otherwise the blade's own 1.5 s would be saved as the
    // knife's earlier fly time.
    if (onCreateFired && skillKnife.Get() == &knife) return false;
    knife.ShowHideSprite(false);
    engine::GameObject* blade = animation.Get();
    if (!blade) {
        blade = TakeEffect(kBladeName, &knife.gameObject(), {0, 0, 0});
        animation = blade;
    }
    if (blade) {
        blade->SetActive(true);
        blade->SetParent(&knife.gameObject(), false);
        blade->transform.SetLocalScale({1, 1, 1});
        blade->transform.SetLocalPosition({0, 0, 0});
    }
    preparedFlyTime = knife.flyTime;
    preparedRotate = knife.rotate;
    knife.rotate = false;
    knife.flyTime = kBladeFlyTime;
    skillKnife = &knife;
    return SkillBase::OnWeaponCreate(knife);
}

bool SkillLegendFan::OnWeaponSkillGo(Knife& knife) {
    SkillBase::OnWeaponSkillGo(knife);
    // The blade's knife can leave the board unjudged (a wave cleared while it flew); the
    // blade must not ride along into the pool and reappear on a plain knife.
    engine::Ref<Knife> ref(&knife);
    std::weak_ptr<SkillBase> weak = Self();
    // At the blade's fly time this runs 1.6 s after launch, past the normal end. A judged knife
    // has already cleared skillKnife, so only a removed one is handled here.
    engine::Tweens::DelayedCall(knife.flyTime + 0.1f, [ref, weak] {
        auto s = std::static_pointer_cast<SkillLegendFan>(weak.lock());
        Knife* k = ref.Get();
        if (!s || !k || s->skillKnife.Get() != k || !k->removed) return;
        s->onGoFired = false;
        s->Detach(*k);
        k->flyTime = kAfterFlyTime;
        k->rotate = true;
        s->skillKnife.Reset();
    });
    return false;
}

void SkillLegendFan::Detach(Knife& knife) {
    if (engine::GameObject* blade = animation.Get()) {
        // The blade moves up beside the knife only if it still hangs on it.
        if (blade->Parent() == &knife.gameObject()) blade->SetParent(knife.gameObject().Parent());
        blade->SetActive(false);
    }
    knife.ShowHideSprite(true);
}

bool SkillLegendFan::OnWeaponEnd(Knife& knife) {
    // Other knives end here too, and must not strip the blade from its carrier.
    if (skillKnife.Get() != &knife) return false;
    knife.flyTime = kAfterFlyTime;
    knife.rotate = true;
    Detach(knife);
    skillKnife.Reset();
    onGoFired = false;
    return false;
}

void SkillLegendFan::OnCreateRevert() {
    SkillBase::OnCreateRevert();
    // A prepared blade knife that never flew goes back to what it was.
    if (Knife* k = skillKnife.Get(); k && (k->ready || k->removed)) {
        Detach(*k);
        k->flyTime = preparedFlyTime;
        k->rotate = preparedRotate;
        skillKnife.Reset();
    }
}

void SkillLegendFan::OnUnquiped() {
    // The knife gets its sprite back before the blade leaves, or it would stay invisible.
    if (Knife* k = skillKnife.Get()) Detach(*k);
    if (engine::GameObject* blade = animation.Get()) {
        blade->SetActive(true);
        ReturnEffect(blade);
    }
    animation.Reset();
    skillKnife.Reset();
}

}  // namespace tw
