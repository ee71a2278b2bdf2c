/*
 * Takes extra knives when the skill gets ready, keeps them in others, and either launches them
 * with the throw or makes them disappear on a revert.
 */
#include "game/skills/SkillParallel.h"

#include "engine/core/Random.h"
#include "game/data/RandomSource.h"
#include "game/play/Knife.h"
#include "game/play/KnifeIdleAnimation.h"

namespace tw {

SkillParallel::SkillParallel(int skillId) : SkillBase(skillId) {
    count = static_cast<int>(Param1());
}

// A pair stands at -0.5 (moved there by OnWeaponCreate) and 0.5; with three knives, indices 1 and
// 2 give -0.9 and 0.9 around the launcher's knife.
float SkillParallel::GetShift(int index) const {
    if (count == 2) return gap_2;
    return (static_cast<float>(index) - 1.5f) * gap_3 * 2;
}

bool SkillParallel::OnWeaponCreate(Knife& knife) {
    if (onCreateFired && !others.empty()) return false;
    if (count == 2) knife.transform().Translate({-gap_2, 0, 0});
    engine::Random& rnd = RandomSource::Get();
    for (int index = 1; index < count; ++index) {
        Knife* k = TakeKnife();
        if (!k) break;
        k->transform().Translate({GetShift(index), 0, 0});
        k->transform().SetEulerAngles({0, 0, 0});
        KnifeIdleAnimation::PlayIdleAnimation(*k, rnd.Range(0.f, 0.2f));
        others.emplace_back(k);
    }
    return SkillBase::OnWeaponCreate(knife);
}

bool SkillParallel::OnWeaponSkillGo(Knife& knife) {
    knife.skill = Self();
    knife.isSkill = false;
    hit = false;
    for (auto& r : others) {
        Knife* k = r.Get();
        if (!k || k->removed) continue;
        k->isSkill = true;
        k->skill = Self();
        // The sideways offset is added to the target only while Go runs, so the knife flies
        // parallel to the launcher's; endPos is put back afterwards.
        float lateral = k->transform().Position().x - k->startPos.x;
        k->endPos.x += lateral;
        k->Go(0);
        k->endPos.x -= lateral;
    }
    others.clear();
    return false;
}

void SkillParallel::OnCreateRevert() {
    SkillBase::OnCreateRevert();
    for (auto& r : others)
        if (Knife* k = r.Get()) k->Disappear();
    others.clear();
}

}  // namespace tw
