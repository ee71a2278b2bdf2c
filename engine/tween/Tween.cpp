/*
 * Turns calls on a tween handle into reads and writes of a slot in the TweenManager's pool. Each
 * method resolves the handle anew, so a stale handle gets a neutral answer or comes back
 * unchanged. Setters write the slot directly, while kill, play and restart go through the manager.
 * A slot with a parent ignores some controls because its sequence drives it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager* Manager() {
    return Runtime::HasCurrent() ? Runtime::Current().FindModule<TweenManager>() : nullptr;
}

}  // namespace

// Leaves m and s ready for the body, or returns fallback; an empty argument suits the void
// methods. It must come before index_ is used, since the manager's slot calls take the bare index
// without the generation.
#define TW_SLOT_OR(fallback)                                \
    TweenManager* m = Manager();                            \
    detail::TweenSlot* s = m ? m->Resolve(*this) : nullptr; \
    if (!s) return fallback

void Tween::Kill(bool complete) const {
    TW_SLOT_OR();
    m->KillSlot(index_, complete);
}
void Tween::Pause() const {
    TW_SLOT_OR();
    if (s->parent == detail::kNoSlot) s->playing = false;
}
void Tween::Play() const {
    TW_SLOT_OR();
    m->PlaySlot(index_, true, true);
}
void Tween::PlayForward() const {
    TW_SLOT_OR();
    m->PlaySlot(index_, true, false);
}
void Tween::PlayBackwards() const {
    TW_SLOT_OR();
    m->PlaySlot(index_, false, false);
}
void Tween::Restart() const {
    TW_SLOT_OR();
    m->RestartSlot(index_);
}

bool Tween::IsActive() const {
    TW_SLOT_OR(false);
    return true;
}
bool Tween::IsPlaying() const {
    TW_SLOT_OR(false);
    // Asks up through nested sequences to the outermost one, so a finished tween inside a playing
    // sequence still reads as playing.
    if (s->parent != detail::kNoSlot) return m->HandleOf(s->parent).IsPlaying();
    return s->playing && !s->complete;
}
bool Tween::IsComplete() const {
    TW_SLOT_OR(false);
    return s->complete;
}
bool Tween::IsBackwards() const {
    TW_SLOT_OR(false);
    return s->backwards;
}
float Tween::Elapsed() const {
    TW_SLOT_OR(0);
    return static_cast<float>(s->elapsed);
}
float Tween::Duration() const {
    TW_SLOT_OR(0);
    return static_cast<float>(s->duration);
}
int Tween::Loops() const {
    TW_SLOT_OR(0);
    return s->loops;
}

Tween Tween::SetEase(Ease ease) const {
    TW_SLOT_OR(*this);
    s->ease = ease;
    // Clearing the flag lets this ease win over a curve set earlier.
    s->useCurve = false;
    return *this;
}
Tween Tween::SetEase(const AnimationCurve& curve) const {
    TW_SLOT_OR(*this);
    m->RoomOf(*s).curve = curve;
    s->useCurve = true;
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    TW_SLOT_OR(*this);
    // Inside a sequence the delay is already part of the tween's place in the timeline, so a
    // change is ignored.
    if (!s->started && s->parent == detail::kNoSlot) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween Tween::SetRelative(bool relative) const {
    TW_SLOT_OR(*this);
    if (!s->started) s->relative = relative;
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    TW_SLOT_OR(*this);
    if (s->parent != detail::kNoSlot) return *this;
    // Any negative count repeats forever: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
    return *this;
}
Tween Tween::SetAutoKill(bool autoKill) const {
    TW_SLOT_OR(*this);
    s->autoKill = autoKill;
    return *this;
}
Tween Tween::SetUpdate(bool realTime) const {
    TW_SLOT_OR(*this);
    s->realTime = realTime;
    return *this;
}
Tween Tween::SetSnapping(bool snapping) const {
    TW_SLOT_OR(*this);
    s->snapping = snapping;
    return *this;
}
Tween Tween::OnComplete(Callback action) const {
    TW_SLOT_OR(*this);
    s->onComplete = std::move(action);
    return *this;
}
Tween Tween::SetTarget(const Object* target) const {
    TW_SLOT_OR(*this);
    s->hasTarget = target != nullptr;
    s->targetKey = target;
    // The life token is replaced or dropped together with the key, so both keep describing the
    // same object.
    if (target)
        s->targetLife = target->LifeToken();
    else
        s->targetLife.reset();
    return *this;
}
Tween Tween::SetLink(const GameObject& object) const {
    TW_SLOT_OR(*this);
    s->linked = true;
    s->link = &object;
    return *this;
}
Tween Tween::SetId(int id) const {
    TW_SLOT_OR(*this);
    s->id = id;
    return *this;
}

#undef TW_SLOT_OR

}  // namespace engine
