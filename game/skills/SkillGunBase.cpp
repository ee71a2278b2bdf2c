/*
 * Fires a gun that stays on the launcher while pooled bullets do the flying. A tap runs Fire,
 * which schedules the shots; each shot calls CreateBullet for a still hit body and a moving trail
 * per bullet, and EndOfFire later judges the tap as one throw. Delayed steps hold the gun and the
 * skill weakly and compare fireSerial, so work from an older tap drops out once a newer one
 * starts.
 */
#include "game/skills/SkillGunBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/RandomSource.h"
#include "game/play/Knife.h"
#include "game/skills/Bullet.h"
#include "game/skills/Skill.h"

namespace tw {

SkillGunBase::SkillGunBase(int skillId) : SkillBase(skillId) {
    skilCreateKnife = true;
    originPosStart = {0, -6, 0};
    bulletSpeed = 0.1f;
}

SkillGunBase::~SkillGunBase() = default;

// Both calls are virtual. Called from a derived constructor, they reach that class's overrides but
// not those of a class derived further, whose constructor has not run yet.
void SkillGunBase::Prepare() {
    PreloadBullets();
    PreloadFireEffect();
}

void SkillGunBase::PreloadBullets() {
    auto& pools = PrefabPoolManager::Singleton();
    for (int i = 0; i < trailsAhead; ++i) {
        engine::GameObject* trail = pools.SpawnObject(bulletName, PREFAB_TYPE::EFFECT, trailsAhead);
        engine::GameObject* body =
            pools.SpawnObject(kHitBodyName, PREFAB_TYPE::EFFECT, trailsAhead);
        pools.DespawnObject(trail, PREFAB_TYPE::EFFECT);
        pools.DespawnObject(body, PREFAB_TYPE::EFFECT);
    }
}

void SkillGunBase::PreloadFireEffect() {
    if (fireEffectName.empty()) return;
    engine::GameObject* go = TakeEffect(fireEffectName, nullptr, fireEffectPos);
    if (!go) return;
    fireEffect = go->GetComponent<engine::ParticleSystem>();
    // The particle system may sit on a child of the effect, even an inactive one.
    if (!fireEffect) fireEffect = go->GetComponentInChildren<engine::ParticleSystem>(true);
}

void SkillGunBase::OnUnquiped() {
    if (engine::ParticleSystem* fx = fireEffect.Get()) {
        engine::GameObject* go = &fx->gameObject();
        // fireEffect may be a nested particle system, so the climb goes up through parents that
        // have one too and returns the topmost, not just a piece of the effect.
        while (go->Parent() && go->Parent()->GetComponent<engine::ParticleSystem>())
            go = go->Parent();
        ReturnEffect(go);
    }
    fireEffect.Reset();
}

bool SkillGunBase::OnWeaponNormalGo(Knife& gun) {
    Fire(gun);
    return true;
}

// Self() needs the skill to be owned by a shared_ptr already, so this cannot run from a
// constructor. The gun is not ready until EndOfFire accepts this serial.
void SkillGunBase::Fire(Knife& gun) {
    onGoFired = false;
    hit = false;
    gun.Reset(true);
    gun.skill = Self();
    gun.ready = false;
    int serial = ++fireSerial;
    engine::Random& rnd = RandomSource::Get();
    int shots = rnd.Range(shootMin, shootMax + 1);
    engine::Ref<Knife> ref(&gun);
    std::weak_ptr<SkillBase> weak = Self();
    engine::Sequence seq = engine::Tweens::NewSequence();
    for (int b = 0; b < shots; ++b) {
        seq.AppendInterval(shootDelay * static_cast<float>(b) + 0.05f);
        seq.AppendCallback([ref, weak, b, serial] {
            auto s = std::static_pointer_cast<SkillGunBase>(weak.lock());
            Knife* g = ref.Get();
            // A shot is dropped when the skill or gun is gone, the gun was removed, or another
            // fire has started.
            if (!s || !g || g->removed || s->fireSerial != serial) return;
            s->CreateBullet(*g, b);
            if (engine::ParticleSystem* fx = s->fireEffect.Get()) {
                fx->Play();
                for (int i = 0; i < fx->gameObject().ChildCount(); ++i)
                    if (auto* p =
                            fx->gameObject().GetChild(i)->GetComponent<engine::ParticleSystem>())
                        p->Play();
            }
            g->PlayShootAnimation(s->shootAnimationName);
        });
    }
    // The wait leaves time for bullets to finish: with one shot and the defaults, the shot leaves
    // at 0.05 s, its hit body is gone by about 0.2 s and the judgement comes at 0.4 s.
    float judgeAfter = shootDelay * static_cast<float>(shots) + 2 * bulletSpeed;
    engine::Tweens::DelayedCall(judgeAfter, [ref, weak, serial] {
        auto s = std::static_pointer_cast<SkillGunBase>(weak.lock());
        if (Knife* g = ref.Get(); s && g) s->EndOfFire(*g, true, serial);
    });
    if (shootAudio != AUDIO_SFX::NONE) PlaySFX(static_cast<int>(shootAudio));
}

void SkillGunBase::EndOfFire(Knife& gun, bool charge, int serial) {
    // A wave cleared meanwhile took the gun back to the pool; that fire is not judged.
    if (gun.removed || fireSerial != serial || gun.skill.get() != this) return;
    gun.OnReachEndPos();
    gun.ready = true;
    // hit was cleared when the fire began, so it speaks for this tap alone; a miss or an uncharged
    // fire adds no energy.
    if (charge && hit)
        if (Skill* holder = Holder()) holder->AddEnergy();
}

// Four fifths of the time go to the recoil and one fifth to the return: 0.2 s gives 0.16 s back
// and 0.04 s home.
void SkillGunBase::Kick(Knife& gun, float duration) {
    engine::Vector3 back = originPosStart + engine::Vector3{recoil.x, recoil.y, 0};
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Move(gun.gameObject(), back, 0.8f * duration))
        .Append(engine::Tweens::Move(gun.gameObject(), originPosStart, 0.2f * duration))
        .SetTarget(&gun.gameObject());
}

int SkillGunBase::CreateBullet(Knife& gun, int shot) {
    engine::Random& rnd = RandomSource::Get();
    int bullets = rnd.Range(bulletMin, bulletMax + 1);
    engine::GameObject* parent = gun.gameObject().Parent();
    auto& pools = PrefabPoolManager::Singleton();
    for (int i = 0; i < bullets; ++i) {
        // The first bullet of a tap goes straight; the others get a random sideways offset at the
        // far end.
        float offset = (shot == 0 && i == 0) ? 0.f : rnd.Range(spread.x, spread.y);
        engine::Vector3 end = originPosEnd + engine::Vector3{bulletPos.x + offset, 0, 0};
        engine::Vector3 d = end - bulletPos;
        // With the default muzzle at y -4.7 and the end at y 12, a straight shot has an angle of
        // 90, so the body is turned to 180 and the trail to 0. The body is centred at y 3.65,
        // halfway along the line.
        float angle = std::atan2(d.y, d.x) * 57.29578f;
        engine::Vector3 mid = (bulletPos + end) * 0.5f;

        engine::GameObject* body = pools.SpawnObject(kHitBodyName, PREFAB_TYPE::EFFECT);
        if (body) {
            if (parent) body->SetParent(parent, false);
            body->transform.SetLocalScale({kHitBodyScale, kHitBodyScale, 1});
            body->transform.SetPosition(mid);
            body->transform.SetEulerAngles({0, 0, angle + 90});
            if (auto* b = body->GetComponent<Bullet>()) b->knife = &gun;
        }
        engine::GameObject* trail = pools.SpawnObject(bulletName, PREFAB_TYPE::EFFECT);
        if (trail) {
            if (parent) trail->SetParent(parent, false);
            trail->transform.SetLocalScale({kTrailScale, kTrailScale, 1});
            trail->transform.SetPosition(bulletPos);
            // The trail points along its line as it flies.
            trail->transform.SetEulerAngles({0, 0, angle - 90});
        }
        // Trail and hit body share one delay, so they start together.
        float delay = rnd.Range(0.f, 0.05f);
        if (trail) {
            engine::Ref<engine::GameObject> t(trail);
            engine::Tweens::Move(*trail, end, 0.5f * bulletSpeed)
                .SetDelay(delay)
                .SetEase(engine::Ease::Linear)
                .OnComplete([t] { ReturnEffect(t.Get()); });
        }
        if (body) {
            engine::Ref<engine::GameObject> h(body);
            // The body moves to where it already stands; the tween only serves as a timer that
            // keeps the trigger out for bulletSpeed seconds.
            engine::Tweens::Move(*body, body->transform.Position(), bulletSpeed)
                .SetDelay(delay)
                .OnComplete([h] {
                    if (engine::GameObject* g = h.Get()) {
                        // The link to the gun is cut before pooling, so a reused body does not
                        // start with an old owner.
                        if (auto* b = g->GetComponent<Bullet>()) b->knife.Reset();
                        ReturnEffect(g);
                    }
                });
        }
    }
    return bullets;
}

}  // namespace tw
