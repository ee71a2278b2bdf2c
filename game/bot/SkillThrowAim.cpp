#include "game/bot/SkillThrowAim.h"

#include "engine/core/GameObject.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/skills/SKILL_TYPE.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFan.h"
#include "game/skills/SkillInRow.h"
#include "game/skills/SkillParallel.h"

namespace tw {

namespace {
// How long a shot's or a bolt's line of fire stays, and the laser's big beam.
constexpr float kShot = 0.1f;
constexpr float kBeam = 1.f;
constexpr float kFirstShot = 0.05f;
}  // namespace

std::vector<SkillThrowAim::Line> SkillThrowAim::Lines(const GameManager& gm, const Knife& knife) {
    const float x = knife.transform().Position().x;
    const Line plain{x, knife.endPos.x, 0, false, 0};
    SkillBase* skill = gm.skill ? gm.skill->skill.get() : nullptr;
    if (!skill) return {plain};
    const bool ready = gm.skill->CheckSKillReady();
    const auto type = static_cast<SKILL_TYPE>(skill->id);
    if (skill->IsGun() || type == SKILL_TYPE::LEGEND_LIGHTNING) {
        const bool beam = ready && type == SKILL_TYPE::LEGEND_BEAM;
        const bool bolt = type == SKILL_TYPE::LEGEND_LIGHTNING;
        return {Line{x, x, bolt || beam ? 0.f : kFirstShot, true,
                     beam ? kBeam : (bolt && ready ? 2 * kShot : kShot)}};
    }
    if (!ready) return {plain};
    std::vector<Line> lines;
    if (auto* fan = dynamic_cast<SkillFan*>(skill)) {
        lines.push_back({x, fan->GetEndX(0), 0, false, 0});
        int i = 1;
        for (const auto& ref : fan->others) {
            const int index = i++;
            if (const Knife* k = ref.Get(); k && !k->removed)
                lines.push_back(
                    {k->transform().Position().x, k->endPos.x + fan->GetEndX(index), 0, false, 0});
        }
        return lines;
    }
    if (auto* side = dynamic_cast<SkillParallel*>(skill)) {
        lines.push_back(plain);
        for (const auto& ref : side->others)
            if (const Knife* k = ref.Get(); k && !k->removed) {
                const float from = k->transform().Position().x;
                lines.push_back({from, k->endPos.x + (from - k->startPos.x), 0, false, 0});
            }
        return lines;
    }
    if (auto* row = dynamic_cast<SkillInRow*>(skill)) {
        for (int i = 0; i < std::max(1, row->count); ++i)
            lines.push_back(
                {x, knife.endPos.x, static_cast<float>(i) * SkillInRow::kSpacing, false, 0});
        return lines;
    }
    // A bigger knife (its scale is in its reach), one that comes back, a combo bonus, the
    // zigzag, the blade and the cards: aimed as the launcher's own throw.
    return {plain};
}

}  // namespace tw
