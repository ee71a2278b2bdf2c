#pragma once

#include <functional>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Tween.h"

namespace engine {

// A handle to a timeline of tweens, intervals and callbacks that plays as one tween.
//
// Build it before its first step: tweens added to it leave the manager's own list and are
// driven by the sequence from then on (their delays become part of their place in the
// timeline). Callbacks run when the timeline passes their time playing forward. A sequence
// stops quietly when its own target, or the target of a tween of it still to finish, is gone.
// Its timeline runs linearly (an ease set on the sequence itself has no effect); ease the
// tweens inside it instead. Kill/Pause/Play by target reach a sequence only through its own
// SetTarget, never through the targets of the tweens inside it.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    // At the same time as the last tween appended, joined or inserted.
    Sequence Join(Tween tween) const;
    // At an absolute time from the sequence's start.
    Sequence Insert(float atTime, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything already in the timeline later by seconds.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(Callback callback) const;
    Sequence InsertCallback(float atTime, Callback callback) const;

    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetAutoKill(bool autoKill) const;
    Sequence SetUpdate(bool realTime) const;
    Sequence OnComplete(Callback action) const;
    Sequence SetTarget(const Object* target) const;
    Sequence SetLink(const GameObject& object) const;
    Sequence SetId(int id) const;

  private:
    friend class TweenManager;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
