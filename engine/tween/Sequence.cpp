/*
 * Forwards timeline calls to the TweenManager of the current runtime, which holds the timeline
 * itself; a Sequence is only a handle, so these methods are const and return a copy for chaining.
 * With no runtime or no manager a call does nothing and still returns the handle. The option
 * setters at the end reuse the Tween versions.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager* Manager() {
    return Runtime::HasCurrent() ? Runtime::Current().FindModule<TweenManager>() : nullptr;
}

}  // namespace

Sequence Sequence::Append(Tween tween) const {
    if (auto* m = Manager()) m->AddToSequence(*this, tween, 0, TweenManager::SequencePlace::Append);
    return *this;
}
Sequence Sequence::Join(Tween tween) const {
    if (auto* m = Manager()) m->AddToSequence(*this, tween, 0, TweenManager::SequencePlace::Join);
    return *this;
}
Sequence Sequence::Insert(float atTime, Tween tween) const {
    if (auto* m = Manager())
        m->AddToSequence(*this, tween, atTime, TweenManager::SequencePlace::Insert);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (auto* m = Manager()) m->AddIntervalToSequence(*this, seconds, false);
    return *this;
}
// The last argument is the only difference from AppendInterval: true puts the interval in front.
Sequence Sequence::PrependInterval(float seconds) const {
    if (auto* m = Manager()) m->AddIntervalToSequence(*this, seconds, true);
    return *this;
}
Sequence Sequence::AppendCallback(Callback callback) const {
    if (auto* m = Manager()) m->AddCallbackToSequence(*this, 0, true, std::move(callback));
    return *this;
}
Sequence Sequence::InsertCallback(float atTime, Callback callback) const {
    if (auto* m = Manager()) m->AddCallbackToSequence(*this, atTime, false, std::move(callback));
    return *this;
}

// This and the setters below hide the Tween versions in order to return a Sequence, so that Append
// or Join can follow in the same chain. SetEase, SetRelative and SetSnapping are not redeclared
// and return a plain Tween.
Sequence Sequence::SetDelay(float seconds) const {
    Tween::SetDelay(seconds);
    return *this;
}
Sequence Sequence::SetLoops(int loops, LoopType type) const {
    Tween::SetLoops(loops, type);
    return *this;
}
Sequence Sequence::SetAutoKill(bool autoKill) const {
    Tween::SetAutoKill(autoKill);
    return *this;
}
Sequence Sequence::SetUpdate(bool realTime) const {
    Tween::SetUpdate(realTime);
    return *this;
}
Sequence Sequence::OnComplete(Callback action) const {
    Tween::OnComplete(std::move(action));
    return *this;
}
Sequence Sequence::SetTarget(const Object* target) const {
    Tween::SetTarget(target);
    return *this;
}
Sequence Sequence::SetLink(const GameObject& object) const {
    Tween::SetLink(object);
    return *this;
}
Sequence Sequence::SetId(int id) const {
    Tween::SetId(id);
    return *this;
}

}  // namespace engine
