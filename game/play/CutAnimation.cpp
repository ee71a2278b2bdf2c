/*
 * Flies the two halves of a cut fruit to the juicer and then reports the fruit as arrived.
 * Enabling the object computes the target and resets both halves, so a pooled copy starts fresh;
 * Play relies on that having happened. Play picks which half leads, sends each to a corner and on
 * to the target, and schedules one last call that notifies the juicer and returns the object to
 * the pool.
 */
#include "game/play/CutAnimation.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tweens.h"
#include "game/app/Global.h"
#include "game/app/PrefabPoolManager.h"
#include "game/data/RandomSource.h"
#include "game/play/GameManager.h"
#include "game/play/Juicer.h"

namespace tw {

namespace {
using engine::Vector3;

constexpr float kFlySpeed = 24;  // units per second, on average

Juicer* FindJuicer() {
    if (!Global::Exists()) return nullptr;
    GameManager* gm = Global::Singleton().gameManager.Get();
    return gm ? gm->juicer.Get() : nullptr;
}

// Every renderer of the half, however its parts are nested.
void SetSortingOrder(engine::GameObject& go, int order) {
    for (int i = 0; i < go.ComponentCount(); ++i)
        if (auto* r = dynamic_cast<engine::Renderable*>(go.GetComponentAt(i)))
            r->sortingOrder = order;
    for (int i = 0; i < go.ChildCount(); ++i) SetSortingOrder(*go.GetChild(i), order);
}

void SetDrawOrder(engine::SkeletonAnimation* anim, int order) {
    if (anim) SetSortingOrder(anim->gameObject(), order);
}

// Plays the splash at double speed from its beginning, whatever state the pooled copy was left in.
void Restart(engine::SkeletonAnimation* anim) {
    if (!anim) return;
    anim->timeScale = 2;
    anim->ClearTracks();
    anim->SetAnimation(0, "animation", false);
}
}  // namespace

void CutAnimation::Awake() {
    // Kept relative to the animation object, so a copy parked anywhere in the pool comes back
    // with its halves in place.
    if (left) leftPos = left->transform.LocalPosition();
    if (right) rightPos = right->transform.LocalPosition();
}

void CutAnimation::OnEnable() {
    // The target lies 1.4 units above the juicer. Without a juicer the previous target is kept.
    if (Juicer* juicer = FindJuicer())
        endPos = juicer->transform().Position() + Vector3(0, 1.4f, 0);
    if (auto* l = left.Get()) {
        // A tween left from the last flight would pull the half away from the position restored
        // here.
        engine::Tweens::Kill(l->transform);
        l->transform.SetLocalPosition(leftPos);
        l->SetActive(true);
        l->transform.SetLocalScale({1, 1, 1});
        l->transform.SetEulerAngles({0, 0, 180});
    }
    if (auto* r = right.Get()) {
        engine::Tweens::Kill(r->transform);
        r->transform.SetLocalPosition(rightPos);
        r->SetActive(true);
        r->transform.SetLocalScale({1, 1, 1});
        r->transform.SetEulerAngles({180, 0, 0});
    }
    leftConner = {-3.2f, -1.8f, 0};
    rightConner = {2, -1.8f, 0};
}

// A random draw decides which half goes first. The leading half takes the wider corner at 3.2,
// waits 0.15 seconds and is ordered below the other, which waits 0.3.
void CutAnimation::Play(FRUIT_TYPE type) {
    float delayL = 0.15f;
    float delayR = 0.3f;
    int orderL = 0;
    int orderR = 2;
    if (RandomSource::Get().Range(0, 100) < 50) {
        leftConner = {-2, -1.8f, 0};
        rightConner = {3.2f, -1.8f, 0};
        orderL = 2;
        orderR = 0;
        delayL = 0.3f;
        delayR = 0.15f;
    }
    SetDrawOrder(left_animation.Get(), orderL);
    SetDrawOrder(right_animation.Get(), orderR);

    // Both halves share one duration taken from the distance: 12 units at 24 per second give 0.5
    // seconds, so they arrive 0.15 seconds apart.
    float duration = engine::Vector3::Distance(transform().Position(), endPos) / kFlySpeed;
    auto fly = [this, duration](engine::GameObject* half, const Vector3& corner, float delay) {
        if (!half) return;
        // The move to the corner lasts exactly as long as the delay of the flight, so the two
        // moves follow each other without overlapping.
        engine::Tweens::LocalMove(*half, corner, delay).SetEase(engine::Ease::OutCubic);
        // The move targets the half, so its completion never outlives it.
        engine::Tweens::Move(*half, endPos, duration)
            .SetDelay(delay)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([half] { half->SetActive(false); });
        engine::Tweens::Scale(*half, 0.8f, duration).SetDelay(delay);
    };
    fly(left.Get(), leftConner, delayL);
    fly(right.Get(), rightConner, delayR);

    // The call waits for the slower half: 0.5 seconds of flight plus the longer delay of 0.3 make
    // 0.8. For NONE the halves still fly, but the juicer is not told and the object is not
    // returned here.
    if (type != FRUIT_TYPE::NONE) {
        // Targeted at this component: dropped if the animation object goes first.
        engine::Tweens::DelayedCall(duration + std::max(delayL, delayR), [this, type] {
            if (Juicer* juicer = FindJuicer()) juicer->OnFruitIn(type);
            PrefabPoolManager::Singleton().DespawnObject(&gameObject(), PREFAB_TYPE::ANIMATION);
        }).SetTarget(this);
    }

    Restart(left_animation.Get());
    Restart(right_animation.Get());
}

}  // namespace tw
