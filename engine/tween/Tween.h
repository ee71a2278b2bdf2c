#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;
class GameObject;
class Object;

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// How a rotation tween reaches its target angles.
enum class RotateMode {
    Fast,           // the short way round on each axis (never more than 180 degrees)
    FastBeyond360,  // straight from the current angles to the given ones, whole turns included
    WorldAxisAdd,   // turns by the given angles about the world axes (relative)
    LocalAxisAdd,   // turns by the given angles about the object's own axes (relative)
};

// Whether path points are world positions or positions in the parent's space.
enum class PathSpace { World, Local };

// A handle to a running tween, delayed call or sequence: a pool slot and its generation, so
// a handle kept after its tween was killed or completed reads inactive and does nothing, even
// once the slot serves another tween. A default handle is inert.
//
// Tweens start on the next frame step after creation and capture their start value then,
// after any delay. A tween inside a sequence is driven by the sequence: its own controls do
// nothing (control the sequence instead).
class Tween {
  public:
    Tween() = default;

    // Stops the tween; with complete, first jumps to the end and runs the completion action.
    void Kill(bool complete = false) const;
    void Pause() const;
    // Resumes in the current direction.
    void Play() const;
    void PlayForward() const;
    void PlayBackwards() const;
    // Back to the start (the delay waits again) and playing forward.
    void Restart() const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Has reached its end playing forward (a tween that does not auto-kill stays complete).
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds played, loops included, delay excluded.
    float Elapsed() const;
    // Seconds of one pass (a sequence: its whole length), delay excluded.
    float Duration() const;
    int Loops() const;

    // Fluent options; set them on creation, before the first step.
    Tween SetEase(Ease ease) const;
    // Follows the curve over its key range (from its first to its last key's time).
    Tween SetEase(const AnimationCurve& curve) const;
    Tween SetDelay(float seconds) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // loops -1 repeats forever; 0 and 1 both play once.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // A tween that does not auto-kill stays after completing, to be played again either way.
    Tween SetAutoKill(bool autoKill) const;
    // Real time runs on regardless of the game clock.
    Tween SetUpdate(bool realTime) const;
    // Values round to whole numbers.
    Tween SetSnapping(bool snapping = true) const;
    // Runs when the tween reaches its end playing forward; a later call replaces it.
    Tween OnComplete(Callback action) const;
    // The object the tween animates: kill/pause/play by target find it, and the tween stops
    // quietly once the object is gone.
    Tween SetTarget(const Object* target) const;
    // Ties the tween to an object's showing: while the object is inactive in the hierarchy the
    // tween waits (its time stands still, it applies nothing), and once the object is gone it
    // stops quietly. A looping animation of something hidden then costs nothing. A sequence's
    // link holds for the tweens inside it.
    Tween SetLink(const GameObject& object) const;
    Tween SetId(int id) const;

    std::uint32_t SlotIndex() const { return index_; }
    std::uint32_t Generation() const { return generation_; }
    bool operator==(const Tween& o) const = default;

  protected:
    friend class TweenManager;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
