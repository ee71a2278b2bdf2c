/*
 * Sets up a one-shot gun and adds a charged beam to it. A tap goes through the base gun's fire
 * plus a recoil kick. The charged throw instead shows one long beam tied to the gun, while the
 * gun's slow backward move times the judgement. Both paths share fireSerial and EndOfFire.
 */
#include "game/skills/SkillLegendBeam.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/PrefabPoolManager.h"
#include "game/play/Knife.h"
#include "game/skills/Bullet.h"

namespace tw {

SkillLegendBeam::SkillLegendBeam(int skillId) : SkillGunBase(skillId) {
    bulletMin = bulletMax = 1;
    shootMin = shootMax = 1;
    shootDelay = 0.2f;
    spread = {0, 0};
    recoil = {0, -0.6f};
    bulletPos = {0, -2, 0};
    bulletName = "jiguang_little";
    shootAnimationName = "shot";
    skillShootAnimationName = "long";
    trailsAhead = 3;
    // Preparation comes last because it reads bulletName and trailsAhead set above.
    Prepare();
}

void SkillLegendBeam::PreloadBullets() {
    auto& pools = PrefabPoolManager::Singleton();
    for (int i = 0; i < trailsAhead; ++i)
        pools.DespawnObject(pools.SpawnObject(bulletName, PREFAB_TYPE::EFFECT, trailsAhead),
                            PREFAB_TYPE::EFFECT);
}

bool SkillLegendBeam::OnWeaponNormalGo(Knife& gun) {
    PlaySFX(static_cast<int>(AUDIO_SFX::LASER));
    SkillGunBase::OnWeaponNormalGo(gun);
    Kick(gun, shootDelay);
    return true;
}

void SkillLegendBeam::CreateBigBeam(Knife& gun) {
    engine::GameObject* beam =
        TakeEffect(kLongBeamName, gun.gameObject().Parent(), {0.18f, -0.11f, 0});
    if (!beam) return;
    if (auto* b = beam->GetComponent<Bullet>()) b->knife = &gun;
    engine::Ref<engine::GameObject> held(beam);
    engine::Tweens::DelayedCall(big_beam_time, [held] {
        if (engine::GameObject* g = held.Get()) {
            // The beam forgets the gun before pooling, so its next user does not inherit it.
            if (auto* b = g->GetComponent<Bullet>()) b->knife.Reset();
            ReturnEffect(g);
        }
    });
}

bool SkillLegendBeam::OnWeaponSkillGo(Knife& gun) {
    onGoFired = false;
    hit = false;
    gun.Reset(true);
    gun.skill = Self();
    // Held for the whole beam: a tap meanwhile would cut the beam's judgement short.
    gun.ready = false;
    // Raising the serial also cancels shots and a judgement still pending from an earlier tap.
    int serial = ++fireSerial;
    CreateBigBeam(gun);
    engine::Ref<Knife> ref(&gun);
    std::weak_ptr<SkillBase> weak = Self();
    engine::Vector3 back = originPosStart + engine::Vector3{recoil.x, recoil.y, 0};
    // The recoil move doubles as the beam's clock: the gun slides from y -6 to -6.6 in one second,
    // then the throw is judged without charging and the gun returns in 0.2 s.
    engine::Tweens::Move(gun.gameObject(), back, big_beam_time).OnComplete([ref, weak, serial] {
        auto s = std::static_pointer_cast<SkillLegendBeam>(weak.lock());
        if (Knife* g = ref.Get(); s && g) {
            s->EndOfFire(*g, false, serial);
            if (!g->removed) engine::Tweens::Move(g->gameObject(), s->originPosStart, 0.2f);
        }
    });
    gun.PlayShootAnimation(skillShootAnimationName);
    PlaySFX(static_cast<int>(AUDIO_SFX::LASER_SKILL));
    return true;
}

}  // namespace tw
