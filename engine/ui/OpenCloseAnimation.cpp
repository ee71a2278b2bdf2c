/*
 * Drives progress_ between 0 (closed) and 1 (open) and blends the enabled parts of the pose from
 * it. Toggle picks a direction and arms the delay, Update spends the delay and then advances
 * progress_, and Finish settles open_ and runs the handlers. A direction_ of 0 means idle, so
 * SetState and Snap end a running animation by clearing it, without calling handlers.
 */
#include "engine/ui/OpenCloseAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OpenCloseAnimation::Awake() {
    open_ = startOpen;
    progress_ = startOpen ? 1.f : 0.f;
    ApplyPose();
}

void OpenCloseAnimation::Toggle() {
    // A toggle during a move reverses it from the current progress_; open_ decides only when idle.
    bool towardsOpen = direction_ != 0 ? direction_ < 0 : !open_;
    direction_ = towardsOpen ? 1 : -1;
    wait_ = delay;
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
    if (duration <= 0 && delay <= 0) {
        progress_ = towardsOpen ? 1.f : 0.f;
        Finish();
    }
}

void OpenCloseAnimation::SetState(bool open) {
    open_ = open;
    direction_ = 0;
}

void OpenCloseAnimation::Snap(bool open) {
    open_ = open;
    direction_ = 0;
    progress_ = open ? 1.f : 0.f;
    ApplyPose();
}

void OpenCloseAnimation::Update() {
    if (direction_ == 0) return;
    float dt = static_cast<float>(Runtime::Current().DeltaTime());
    if (wait_ > 0) {
        wait_ -= dt;
        if (wait_ > 0) return;
        // Time left over from the delay goes into the move: with 0.1 s to wait and a 0.25 s frame,
        // wait_ becomes -0.15 and the move gets 0.15 s.
        dt = -wait_;
        wait_ = 0;
    }
    progress_ = duration > 0 ? std::clamp(progress_ + direction_ * dt / duration, 0.f, 1.f)
                             : (direction_ > 0 ? 1.f : 0.f);
    ApplyPose();
    if ((direction_ > 0 && progress_ >= 1) || (direction_ < 0 && progress_ <= 0)) Finish();
}

void OpenCloseAnimation::ApplyPose() {
    float t = EaseValue(EaseFromName(ease, Ease::OutQuad), progress_);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    if (animatePosition) {
        Vector2 p{mix(closedPosition.x, openPosition.x), mix(closedPosition.y, openPosition.y)};
        if (auto* rt = gameObject().GetComponent<RectTransform>())
            rt->SetAnchoredPosition(p);
        else
            transform().SetLocalPosition({p.x, p.y, transform().LocalPosition().z});
    }
    if (animateScale)
        transform().SetLocalScale({mix(closedScale.x, openScale.x), mix(closedScale.y, openScale.y),
                                   mix(closedScale.z, openScale.z)});
    if (animateRotation) {
        Vector3 e = transform().LocalEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y, mix(closedRotation, openRotation)});
    }
    if (animateAlpha) {
        auto* g = gameObject().GetComponent<CanvasGroup>();
        if (!g) g = &gameObject().AddComponent<CanvasGroup>();
        g->alpha = std::clamp(mix(closedAlpha, openAlpha), 0.f, 1.f);
    }
}

void OpenCloseAnimation::Finish() {
    open_ = direction_ > 0;
    direction_ = 0;
    Ref<Component> self(this);
    Ref<GameObject> sender(&gameObject());
    // Iterates over a copy because a handler may change the lists or destroy this component; self
    // is tested after each call before members are touched again.
    auto bindings = open_ ? onOpened : onClosed;
    for (auto& b : bindings) {
        b.Invoke(sender.Get());
        if (!self) return;
    }
    if (onFinished) onFinished(open_);
    if (!self) return;
    if (!open_ && deactivateWhenClosed) gameObject().SetActive(false);
}

}  // namespace engine
