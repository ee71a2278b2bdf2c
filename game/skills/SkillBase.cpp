/*
 * Supplies the default hooks of a weapon skill and the helpers derived skills build on. The hooks
 * return false, leaving the knife's own handling in place, and only move the ready state: creation
 * raises onCreateFired, a skill throw swaps it for onGoFired, a revert lowers it. The helpers go
 * through the game manager and the prefab pools, and the getters answer null when a link is
 * missing.
 */
#include "game/skills/SkillBase.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/PrefabPool.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/ConfigManager.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/PlayConfig.h"

namespace tw {

bool SkillBase::OnWeaponCreate(Knife&) {
    onCreateFired = true;
    return false;
}

bool SkillBase::OnWeaponNormalGo(Knife&) {
    return false;
}

bool SkillBase::OnWeaponSkillGo(Knife&) {
    onCreateFired = false;
    onGoFired = true;
    return false;
}

bool SkillBase::OnWeaponEnd(Knife&) {
    return false;
}

void SkillBase::OnCreateRevert() {
    onCreateFired = false;
}

void SkillBase::OnUnquiped() {}

float SkillBase::Param1() const {
    const SkillConfig* s = PlayConfig::SkillRecord(id);
    return s ? static_cast<float>(s->param1) : 0.f;
}

GameManager* SkillBase::Controller() {
    return Global::Singleton().gameManager.Get();
}

Skill* SkillBase::Holder() {
    GameManager* gm = Controller();
    return gm ? gm->skill.get() : nullptr;
}

engine::GameObject* SkillBase::KnifeRoot() {
    GameManager* gm = Controller();
    return gm ? gm->knifeRoot.Get() : nullptr;
}

// Position comes last: Init and Reset run under the final parent, then ResetPos sets start and
// end.
Knife* SkillBase::TakeKnife() {
    GameManager* gm = Controller();
    if (!gm || !gm->knifeManager) return nullptr;
    std::string name = gm->knifeManager->GetKnifePrefabName();
    if (name.empty()) return nullptr;
    auto& pools = PrefabPoolManager::Singleton();
    engine::GameObject* go = pools.SpawnObject(name, PREFAB_TYPE::KNIFE);
    if (!go) return nullptr;
    Knife* k = go->GetComponent<Knife>();
    // A pooled object without a Knife component goes straight back, so the failed take leaks
    // nothing.
    if (!k) {
        pools.DespawnObject(go, PREFAB_TYPE::KNIFE);
        return nullptr;
    }
    if (engine::GameObject* root = gm->knifeRoot.Get()) go->SetParent(root);
    k->Init();
    k->Reset(false);
    // A knife back from a skill throw may still hold that throw's end; extra knives add
    // their offsets to the normal end.
    k->ResetPos();
    return k;
}

engine::GameObject* SkillBase::TakeEffect(const std::string& name, engine::GameObject* parent,
                                          const engine::Vector3& pos, int defaultCount) {
    engine::GameObject* go =
        PrefabPoolManager::Singleton().SpawnObject(name, PREFAB_TYPE::EFFECT, defaultCount);
    if (!go) return nullptr;
    if (!parent) parent = KnifeRoot();
    // Parenting comes before the local transform, so pos is measured from the new parent and not
    // from the old one.
    if (parent) go->SetParent(parent, false);
    go->transform.SetLocalScale({1, 1, 1});
    go->transform.SetLocalEulerAngles({0, 0, 0});
    go->transform.SetLocalPosition(pos);
    return go;
}

void SkillBase::ReturnEffect(engine::GameObject* go) {
    if (!go) return;
    // An effect already under the pool root was returned earlier; this makes a second return
    // harmless.
    if (go->Parent() == &PrefabPool::GetPoolRoot(false)) return;
    // Tweens stop before the object is pooled, or they would go on moving it after its next spawn.
    engine::Tweens::Kill(go);
    PrefabPoolManager::Singleton().DespawnObject(go, PREFAB_TYPE::EFFECT);
}

void SkillBase::ReturnEffectLater(engine::GameObject* go, float seconds) {
    if (!go) return;
    engine::Ref<engine::GameObject> held(go);
    engine::Tweens::DelayedCall(seconds, [held] {
        if (engine::GameObject* g = held.Get()) ReturnEffect(g);
    });
}

void SkillBase::PlaySFX(int sfx) {
    PlayConfig::PlaySFX(sfx);
}

}  // namespace tw
