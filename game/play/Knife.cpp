/*
 * Carries one throw from the launcher to its end point. Reset readies the knife at startPos, Go
 * tweens it to endPos, and the end of that tween calls OnReachEndPos. There the launcher may take
 * over; otherwise the knife judges its hit or miss and raises OnKnifeEnd. The hit, isSkill and
 * skill fields carry the outcome up to that judgement, and Reset clears them before a pooled knife
 * is thrown again.
 */
#include "game/play/Knife.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/play/GameManager.h"
#include "game/play/KnifeIdleAnimation.h"
#include "game/play/KnifeManager.h"
#include "game/play/PlayConfig.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillBase.h"

namespace tw {

namespace {
KnifeManager* Launcher() {
    GameManager* gm = Global::Singleton().gameManager.Get();
    return gm ? gm->knifeManager.get() : nullptr;
}
}  // namespace

void Knife::Init() {
    id = PlayConfig::EquippedWeapon();
}

void Knife::KillSequence() {
    sequence.Kill();
    sequence = {};
}

void Knife::KillTweens() {
    engine::Tweens::Kill(&gameObject());
    moveTween = {};
    flying = false;
}

void Knife::Resize() {
    KillTweens();
    engine::Tweens::Scale(gameObject(), originScale, 0.1f);
}

void Knife::ResetPos() {
    endPos = originPosEnd;
}

void Knife::Reset(bool noScale) {
    KillTweens();
    KillSequence();
    transform().SetPosition(startPos);
    if (!noScale) {
        transform().SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(gameObject(), originScale, 0.1f);
    }
    ShowHideSprite(true);
    ready = true;
    hit = false;
    combo = 0;
    isSkill = false;
    skill.reset();
    removed = false;
}

void Knife::Hide() {
    gameObject().SetActive(false);
}

void Knife::Go(float delay) {
    ready = false;
    KillSequence();
    // The old tweens go before the new ones start, and flying is set afterwards because KillTweens
    // clears it.
    KillTweens();
    engine::Tweens::Scale(gameObject(), originScale, 0.02f);
    engine::Ref<Knife> self(this);
    flying = true;
    moveTween =
        engine::Tweens::Move(gameObject(), endPos, flyTime).SetDelay(delay).OnComplete([self] {
            if (Knife* k = self.Get()) {
                k->flying = false;
                k->OnReachEndPos();
            }
        });
}

float Knife::FlightRemaining() const {
    if (!flying || !moveTween.IsActive()) return -1;
    return moveTween.Duration() - moveTween.Elapsed();
}

void Knife::PlayMissAudio() {
    if (const WeaponConfig* w = PlayConfig::Weapon(id)) PlayConfig::PlaySFX(w->audio);
}

void Knife::OnReachEndPos() {
    KnifeManager* launcher = Launcher();
    GameManager* gm = Global::Singleton().gameManager.Get();
    // True means the active skill has dealt with the end of this flight, so nothing is judged or
    // put away here.
    if (launcher && launcher->OnKnifeReachEnd(*this)) return;
    // The copy keeps the skill alive through the calls below, even if the knife's own pointer is
    // reset meanwhile.
    std::shared_ptr<SkillBase> s = skill;
    if (isSkill) {
        if (!s) {
            Disappear();
            EventManager::TriggerEvent(EVENT_TYPE::OnKnifeEnd, EventArg(this));
            return;
        }
        // A knife thrown as part of a skill adds its hit to the shared skill and is itself never
        // counted as a miss.
        s->hit = s->hit || hit;
    } else {
        // With a skill attached, one hit by the skill is enough: a knife that touched nothing
        // still passes when s->hit is true.
        if (s) hit = s->hit || hit;
        if (hit) {
            if (gm) gm->CheckGameWin();
            if (s) {
                if (!s->skilCreateKnife) Disappear();
                EventManager::TriggerEvent(EVENT_TYPE::OnKnifeEnd, EventArg(this));
                return;
            }
            // Energy comes from plain hits; a hit with a skill attached has already returned
            // above.
            if (gm && gm->skill) gm->skill->AddEnergy();
        } else {
            if (gm) gm->OnKnifeMiss();
            PlayMissAudio();
        }
    }
    if (!(s && s->skilCreateKnife)) Disappear();
    EventManager::TriggerEvent(EVENT_TYPE::OnKnifeEnd, EventArg(this));
}

void Knife::Disappear() {
    // Makes a second call harmless, so a knife goes back to the pool once until Reset clears the
    // flag.
    if (removed) return;
    removed = true;
    originScale = {1, 1, 1};
    KillSequence();
    KillTweens();
    engine::Tweens::Scale(gameObject(), 0.f, 0.1f);
    PrefabPoolManager::Singleton().DespawnObject(&gameObject(), PREFAB_TYPE::KNIFE);
}

void Knife::ShowHideSprite(bool show) {
    if (auto* anim = weaponAnimation.Get()) {
        anim->SetRendererEnabled(show);
        return;
    }
    if (auto* sr = spriteRenderer.Get()) sr->SetEnabled(show);
}

void Knife::PlayShootAnimation(const std::string& name) {
    engine::SkeletonAnimation* anim = weaponAnimation.Get();
    if (!anim) return;
    anim->ClearTracks();
    anim->SetAnimation(0, name, false);
}

void Knife::Awake() {
    weaponAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
}

void Knife::Update() {
    bool gunSkill = false;
    if (GameManager* gm = Global::Singleton().gameManager.Get())
        if (gm->skill && gm->skill->skill) gunSkill = gm->skill->skill->IsGun();
    float step = 0;
    if (ready) {
        if (rotate) step = -5;
    } else if (rotate || !gunSkill) {
        // A thrown knife spins fast, except when a gun skill is held and rotate is off. A waiting
        // one turns slowly, and then just if rotate is set.
        step = -50;
    }
    if (step != 0) transform().Rotate({0, 0, step});
}

}  // namespace tw
