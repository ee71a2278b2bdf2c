/*
 * Builds a fan of param1 knives around the launcher's knife, which is index 0. Creation takes the
 * extra knives from the pool and keeps them in others; a skill throw launches them, and a revert
 * makes them disappear. Position, tilt and end point are each worked out from the knife's index
 * and the count.
 */
#include "game/skills/SkillFan.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/data/RandomSource.h"
#include "game/play/Knife.h"
#include "game/play/KnifeIdleAnimation.h"

namespace tw {

SkillFan::SkillFan(int skillId) : SkillBase(skillId) {
    count = static_cast<int>(Param1());
}

// Together with the launcher's own shift the fan stays centred: for four knives the launcher
// stands at -0.675 and the extras at -0.225, 0.225 and 0.675.
float SkillFan::GetShift(int index) const {
    if (count == 2) return gap_2;
    if (count == 3) return (static_cast<float>(index) - 1.5f) * gap_3 * 2;
    return (static_cast<float>(index) - 1.5f) * gap_4;
}

float SkillFan::GetRotate(int index) const {
    static constexpr float k2[] = {5, -5};
    static constexpr float k3[] = {0, 10, -10};
    static constexpr float k4[] = {15, 5, -5, -15};
    if (index < 0) return 0;
    if (count == 2 && index < 2) return k2[index];
    if (count == 3 && index < 3) return k3[index];
    if (count == 4 && index < 4) return k4[index];
    return 0;
}

// The end offset is slope times flight height: from y -5 to 12 is 17, so a pair ends about 1.49 to
// either side.
float SkillFan::GetEndX(int index) const {
    float d = originPosEnd.y - originPosStart.y;
    if (count == 2 && index >= 0 && index < 2) return (index == 0 ? -tan5 : tan5) * d;
    if (count == 3 && index >= 0 && index < 3) {
        static constexpr float sign[] = {0, -1, 1};
        return sign[index] * tan10 * d;
    }
    if (count == 4 && index >= 0 && index < 4) {
        float t[] = {-tan15, -tan5, tan5, tan15};
        return t[index] * d;
    }
    return 0;
}

bool SkillFan::OnWeaponCreate(Knife& knife) {
    // A second ready signal for the same waiting knife must not stack another fan.
    if (onCreateFired && !others.empty()) return false;
    float shift = count == 2 ? -gap_2 : (count == 4 ? -1.5f * gap_4 : 0.f);
    if (shift != 0) knife.transform().Translate({shift, 0, 0});
    engine::Random& rnd = RandomSource::Get();
    for (int index = 1; index < count; ++index) {
        Knife* k = TakeKnife();
        if (!k) break;
        k->transform().Translate({GetShift(index), 0, 0});
        k->transform().SetEulerAngles({0, 0, GetRotate(index)});
        KnifeIdleAnimation::PlayIdleAnimation(*k, rnd.Range(0.f, 0.2f));
        others.emplace_back(k);
    }
    SkillBase::OnWeaponCreate(knife);
    float angle = count == 4 ? 15.f : (count == 2 ? 5.f : 0.f);
    engine::Tweens::Rotate(knife.gameObject(), {0, 0, angle}, 0.1f);
    return false;
}

bool SkillFan::OnWeaponSkillGo(Knife& knife) {
    knife.skill = Self();
    knife.endPos.x = GetEndX(0);
    hit = false;
    int i = 1;
    for (auto& r : others) {
        Knife* k = r.Get();
        // The index advances before the skip, so a lost knife leaves a gap and the others keep
        // their own angles.
        int index = i++;
        if (!k || k->removed) continue;
        k->isSkill = true;
        k->skill = Self();
        k->endPos.x += GetEndX(index);
        k->Go(0);
        // The spread is in endPos only while Go runs.
        k->endPos.x = originPosEnd.x;
    }
    // Knives in flight leave the list, or a later revert would make them disappear.
    others.clear();
    return false;
}

void SkillFan::OnCreateRevert() {
    SkillBase::OnCreateRevert();
    for (auto& r : others)
        if (Knife* k = r.Get()) k->Disappear();
    others.clear();
}

}  // namespace tw
