#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

enum class TweenKind : std::uint8_t { Value, Transform, Call, Sequence };

enum class TransformProperty : std::uint8_t {
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    LocalRotation,
    Path,
};

// Getter and setter of a generic value tween.
template <typename T>
struct ValueAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};
using AnyAccess = std::variant<std::monostate, ValueAccess<float>, ValueAccess<Vector2>,
                               ValueAccess<Vector3>, ValueAccess<Color>>;

// One entry of a sequence's timeline: a child tween or a callback at a time.
struct SequenceItem {
    double at = 0;
    std::uint32_t child = kNoSlot;
    Callback callback;
};

// The pooled state behind a Tween handle. Slots are reused; their vectors keep their storage
// so that a warmed-up pool allocates nothing.
struct TweenSlot {
    std::uint32_t generation = 0;
    bool used = false;
    bool killed = false;
    bool sequencePool = false;  // which free list the slot returns to
    TweenKind kind = TweenKind::Value;
    std::uint32_t parent = kNoSlot;

    bool playing = true;
    bool backwards = false;
    bool started = false;
    bool delayDone = false;
    bool complete = false;
    bool autoKill = true;
    bool realTime = false;
    bool snapping = false;
    bool relative = false;
    bool useCurve = false;
    bool atStartFired = false;  // a sequence has run its callbacks at time 0
    std::uint8_t rotationPlan = 0;
    std::uint32_t serial = 0;  // bumped when a restart or jump takes over the timeline
    double delay = 0, delayElapsed = 0;
    double duration = 0;  // one pass
    double elapsed = 0;   // position on the whole timeline, loops included
    int loops = 1;        // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    Callback onComplete;
    int id = -1;

    bool hasTarget = false;
    const void* targetKey = nullptr;
    std::weak_ptr<char> targetLife;
    // The object whose showing the tween follows (SetLink).
    bool linked = false;
    bool asleep = false;  // in the manager's sleeping list, its object hidden
    Ref<const GameObject> link;

    // Values, packed as up to four floats.
    int dims = 1;
    float from[4] = {}, to[4] = {}, change[4] = {};
    AnyAccess access;
    Ref<GameObject> object;
    TransformProperty property = TransformProperty::Position;
    RotateMode rotateMode = RotateMode::Fast;
    PathSpace pathSpace = PathSpace::World;
    Quaternion startRotation;
    // The path's points and the keyed ease live in a room the manager lends (kNoSlot: none).
    std::uint32_t room = kNoSlot;

    // Sequences.
    std::vector<SequenceItem> items;
    double lastInsertAt = 0;
};

}  // namespace engine::detail
