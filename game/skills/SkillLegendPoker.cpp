/*
 * Deals cards around the launcher's knife, throws them as the first volley and starts the later
 * volleys from timers. OnWeaponCreate fills others, OnWeaponSkillGo launches and empties it, and
 * OnCreateRevert takes back cards that were not thrown. Thrown cards go through Launch, which aims
 * them, adds the streak and arranges for the weapon's picture to return. Only the launcher's knife
 * is launched with isSkill false.
 */
#include "game/skills/SkillLegendPoker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/AUDIO_SFX.h"
#include "game/data/RandomSource.h"
#include "game/play/Knife.h"

namespace tw {

SkillLegendPoker::SkillLegendPoker(int skillId) : SkillBase(skillId) {
    InitTail();
}

void SkillLegendPoker::InitTail() {
    auto& pools = PrefabPoolManager::Singleton();
    // A spawn followed at once by a despawn brings the streak into its pool while the skill is
    // built, before the first throw asks for one.
    pools.DespawnObject(pools.SpawnObject(kTailName, PREFAB_TYPE::EFFECT, 10), PREFAB_TYPE::EFFECT);
}

// tan10 is the tangent of ten degrees, so with a flight height of 10 the indices 0, 1 and 2 give
// about -1.76, 0 and 1.76.
float SkillLegendPoker::GetEndX(int index) const {
    float d = originPosEnd.y - originPosStart.y;
    return tan10 * static_cast<float>(index - 1) * d;
}

void SkillLegendPoker::GetRandomPokerSprite(Knife& knife) {
    engine::SpriteRenderer* sr = knife.spriteRenderer.Get();
    if (!sr) return;
    // Remembered once, and never from a card face, so a card that still shows a face cannot
    // replace the weapon's own picture.
    if (weaponSprite.empty() && sr->SpriteName().rfind(kCardPrefix, 0) != 0)
        weaponSprite = sr->SpriteName();
    int n = RandomSource::Get().Range(2, 13);
    sr->SetSprite(kCardPrefix + std::to_string(n));
}

void SkillLegendPoker::RestorePicture(Knife& card) {
    if (weaponSprite.empty()) return;
    if (engine::SpriteRenderer* sr = card.spriteRenderer.Get()) sr->SetSprite(weaponSprite);
}

void SkillLegendPoker::RestoreWhenHome(Knife& card) {
    engine::Ref<Knife> ref(&card);
    std::weak_ptr<SkillBase> weak = Self();
    // The weak pointer lets the skill go away before the timer fires. Only a card already marked
    // removed is changed, so one still in view keeps its face.
    engine::Tweens::DelayedCall(card.flyTime + 0.1f, [ref, weak] {
        auto s = std::static_pointer_cast<SkillLegendPoker>(weak.lock());
        Knife* k = ref.Get();
        if (s && k && k->removed) s->RestorePicture(*k);
    });
}

bool SkillLegendPoker::OnWeaponCreate(Knife& knife) {
    if (onCreateFired && !others.empty()) return false;
    GetRandomPokerSprite(knife);
    for (int j = 0; j < count; ++j) {
        if (j == 1) {
            // The launcher's knife goes in between the two taken ones, which keeps others in
            // left-to-right order for the throw.
            others.emplace_back(&knife);
            continue;
        }
        Knife* k = TakeKnife();
        if (!k) continue;
        k->transform().Translate({static_cast<float>(j - 1) * gap_3, 0, 0});
        k->transform().SetEulerAngles({0, 0, GetRotate(j)});
        GetRandomPokerSprite(*k);
        others.emplace_back(k);
    }
    SkillBase::OnWeaponCreate(knife);
    engine::Tweens::Rotate(knife.gameObject(), {0, 0, 0}, 0.1f);
    return false;
}

bool SkillLegendPoker::OnWeaponNormalGo(Knife&) {
    next_knife_delay = 0;
    return false;
}

void SkillLegendPoker::Launch(Knife& card, int j, bool judges) {
    card.isSkill = !judges;
    card.skill = Self();
    card.endPos.x = GetEndX(j);
    if (j == 1 && skillPokerScale != 1) {
        card.endPos.y = originPosStart.y + (originPosEnd.y - originPosStart.y) * skillPokerScale;
        card.flyTime *= skillPokerScale;
    }
    // Comes after endPos and flyTime are final, because the streak has to cover the same way in
    // the same time.
    CreateTail(card.transform().Position() + engine::Vector3{0, kTailOffset, 0}, card.endPos,
               card.flyTime);
    card.Go(0);
    // The slanted target was for this flight only, so the common column is put back after Go.
    card.endPos.x = originPosEnd.x;
    RestoreWhenHome(card);
}

bool SkillLegendPoker::OnWeaponSkillGo(Knife& knife) {
    next_knife_delay = 0.8f;
    hit = false;
    // The cards were dealt when the skill got ready; a knife that arrived without them (no
    // pool room) still throws as the middle card.
    bool dealt = false;
    for (auto& r : others) dealt = dealt || r.Get() == &knife;
    if (!dealt) {
        others.clear();
        others.emplace_back(&knife);
    }
    // A single entry can only be the launcher's knife, which flies from middle position 1; a full
    // deal is numbered 0, 1, 2.
    int j = others.size() == 1 ? 1 : 0;
    for (auto& r : others) {
        int pos = j++;
        if (Knife* k = r.Get(); k && !k->removed) Launch(*k, pos, k == &knife);
    }
    // Cards in flight must leave the list, or OnCreateRevert would make them disappear and
    // OnWeaponCreate would refuse to deal again.
    others.clear();
    std::weak_ptr<SkillBase> weak = Self();
    // Starts at 1 because the dealt cards were the first volley; with count 3 the others follow
    // after 0.02 and 0.04.
    for (int v = 1; v < count; ++v)
        engine::Tweens::DelayedCall(kVolleySpacing * static_cast<float>(v), [weak] {
            if (auto s = std::static_pointer_cast<SkillLegendPoker>(weak.lock())) s->Volley();
        });
    PlaySFX(static_cast<int>(AUDIO_SFX::POKER));
    return true;
}

void SkillLegendPoker::Volley() {
    for (int j = 0; j < count; ++j) {
        Knife* k = TakeKnife();
        if (!k) return;
        k->transform().Translate({static_cast<float>(j - 1) * gap_3, 0, 0});
        k->transform().SetEulerAngles({0, 0, GetRotate(j)});
        GetRandomPokerSprite(*k);
        Launch(*k, j, false);
    }
}

void SkillLegendPoker::CreateTail(const engine::Vector3& from, const engine::Vector3& to,
                                  float time) {
    engine::GameObject* tail = TakeEffect(kTailName, nullptr, {0, 0, 0}, 10);
    if (!tail) return;
    tail->transform.SetPosition(from);
    engine::Vector3 d = to - from;
    // The angle is turned from radians to degrees and measured from straight up: a vertical flight
    // gives 90 - 90 = 0.
    tail->transform.SetEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f - 90});
    engine::Ref<engine::GameObject> held(tail);
    engine::Tweens::Move(*tail, to, time).OnComplete([held] { ReturnEffect(held.Get()); });
}

void SkillLegendPoker::OnCreateRevert() {
    SkillBase::OnCreateRevert();
    for (auto& r : others)
        if (Knife* k = r.Get()) {
            k->Disappear();
            // These cards were never launched, so no RestoreWhenHome timer will do this for them.
            RestorePicture(*k);
        }
    others.clear();
}

}  // namespace tw
