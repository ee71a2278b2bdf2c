/*
 * Makes tweens and hands back their handles. A value or transform factory takes a slot from the
 * current runtime's TweenManager and stores what the tween drives and where it ends; no start
 * value is read here. Value tweens go through MakeValue and transform tweens through
 * MakeTransform, and both pack the end value into the slot's floats and set how many of them
 * count. The by-target controls at the end forward to the same manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"

namespace engine {

using detail::TransformProperty;
using detail::TweenKind;
using detail::TweenSlot;
using detail::ValueAccess;

namespace {

// Has no body, so a value type without a specialization below fails to build. A specialization may
// write at most four floats, the size of TweenSlot::to.
template <typename T>
void PackEnd(const T& v, float* out);
template <>
void PackEnd<float>(const float& v, float* out) {
    out[0] = v;
}
template <>
void PackEnd<Vector2>(const Vector2& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
}
template <>
void PackEnd<Vector3>(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
template <>
void PackEnd<Color>(const Color& v, float* out) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
}
// Must equal the number of floats PackEnd writes for the same type. The general value of 1 serves
// float, so a wider type needs its own specialization.
template <typename T>
constexpr int kDims = 1;
template <>
constexpr int kDims<Vector2> = 2;
template <>
constexpr int kDims<Vector3> = 3;
template <>
constexpr int kDims<Color> = 4;

// T must be one of the types AnyAccess can hold, because assigning the ValueAccess<T> also selects
// the variant's alternative. With a null target none is set, so controls by target have nothing to
// match.
template <typename T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end,
                float duration, const Object* target) {
    TweenManager& m = TweenManager::Current();
    Tween t = m.NewTween(TweenKind::Value, duration);
    TweenSlot& s = *m.Resolve(t);
    s.access = ValueAccess<T>{std::move(getter), std::move(setter)};
    s.dims = kDims<T>;
    PackEnd(end, s.to);
    if (target) t.SetTarget(target);
    return t;
}

// Returns the slot for further set-up and passes the handle through out. Slots sit in separately
// allocated chunks, so the reference survives growth of the chunk list, but slots are reused: keep
// the handle, not the reference, beyond set-up.
TweenSlot& MakeTransform(TransformTarget target, TransformProperty property, const Vector3& end,
                         float duration, Tween& out) {
    TweenManager& m = TweenManager::Current();
    out = m.NewTween(TweenKind::Transform, duration);
    TweenSlot& s = *m.Resolve(out);
    s.object = Ref<GameObject>(&target.object);
    s.property = property;
    s.dims = 3;
    PackEnd(end, s.to);
    out.SetTarget(&target.object);
    return s;
}

// The end value goes into the first float whichever axis is meant; the property alone names the
// axis. MoveY to 5 stores {5, 0, 0} with PositionY, and dims drops from 3 to 1 so that only the 5
// counts.
Tween Axis(TransformTarget target, TransformProperty property, float end, float duration) {
    Tween t;
    TweenSlot& s = MakeTransform(target, property, {end, 0, 0}, duration, t);
    s.dims = 1;
    return t;
}

Tween Whole(TransformTarget target, TransformProperty property, const Vector3& end,
            float duration) {
    Tween t;
    MakeTransform(target, property, end, duration, t);
    return t;
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration, const Object* target) {
    return MakeValue<float>(std::move(getter), std::move(setter), end, duration, target);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration, const Object* target) {
    return MakeValue<Vector2>(std::move(getter), std::move(setter), end, duration, target);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration, const Object* target) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration, target);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration, const Object* target) {
    return MakeValue<Color>(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Move(TransformTarget t, const Vector3& end, float duration) {
    return Whole(t, TransformProperty::Position, end, duration);
}
Tween Tweens::MoveX(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::PositionX, end, duration);
}
Tween Tweens::MoveY(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::PositionY, end, duration);
}
Tween Tweens::MoveZ(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::PositionZ, end, duration);
}
Tween Tweens::LocalMove(TransformTarget t, const Vector3& end, float duration) {
    return Whole(t, TransformProperty::LocalPosition, end, duration);
}
Tween Tweens::LocalMoveX(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::LocalPositionX, end, duration);
}
Tween Tweens::LocalMoveY(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::LocalPositionY, end, duration);
}
Tween Tweens::LocalMoveZ(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::LocalPositionZ, end, duration);
}

// A uniform scale still animates three floats: 2 becomes the end value {2, 2, 2}.
Tween Tweens::Scale(TransformTarget t, float uniform, float duration) {
    return Whole(t, TransformProperty::Scale, {uniform, uniform, uniform}, duration);
}
Tween Tweens::Scale(TransformTarget t, const Vector3& end, float duration) {
    return Whole(t, TransformProperty::Scale, end, duration);
}
Tween Tweens::ScaleX(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::ScaleX, end, duration);
}
Tween Tweens::ScaleY(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::ScaleY, end, duration);
}
Tween Tweens::ScaleZ(TransformTarget t, float end, float duration) {
    return Axis(t, TransformProperty::ScaleZ, end, duration);
}

Tween Tweens::Rotate(TransformTarget t, const Vector3& euler, float duration, RotateMode mode) {
    Tween out;
    MakeTransform(t, TransformProperty::Rotation, euler, duration, out).rotateMode = mode;
    return out;
}
Tween Tweens::LocalRotate(TransformTarget t, const Vector3& euler, float duration,
                          RotateMode mode) {
    Tween out;
    MakeTransform(t, TransformProperty::LocalRotation, euler, duration, out).rotateMode = mode;
    return out;
}

Tween Tweens::Path(TransformTarget t, std::span<const Vector3> points, float duration,
                   PathSpace space) {
    Tween out;
    TweenSlot& s = MakeTransform(t, TransformProperty::Path, {}, duration, out);
    s.pathSpace = space;
    // Room for the start point too, so that starting up allocates nothing.
    detail::TweenRoom& room = TweenManager::Current().RoomOf(s);
    // Reserving comes before assign, which sets the size but keeps the spare capacity: 4 points
    // leave a size of 4 and room for at least 5. Don't hold the room reference while another room
    // is lent, since rooms_ is a vector and growing it moves its elements.
    room.pathInput.reserve(points.size() + 1);
    // Copies the points, so the caller's span, or the temporary list of the overload below, need
    // not outlive this call.
    room.pathInput.assign(points.begin(), points.end());
    room.path.Reserve(static_cast<int>(points.size()) + 1);
    return out;
}
Tween Tweens::Path(TransformTarget t, std::initializer_list<Vector3> points, float duration,
                   PathSpace space) {
    return Path(t, std::span<const Vector3>(points.begin(), points.size()), duration, space);
}

// The delay is stored as the tween's duration, not as its start delay, and the callback as its
// completion: a delay of 2 makes a Call tween lasting 2 seconds.
Tween Tweens::DelayedCall(float delay, Callback callback, bool realTime) {
    Tween t = TweenManager::Current().NewTween(TweenKind::Call, delay);
    return t.OnComplete(std::move(callback)).SetUpdate(realTime);
}

Sequence Tweens::NewSequence() {
    return TweenManager::Current().NewSequence();
}

int Tweens::Kill(const Object* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}
// Passes the game object because MakeTransform sets that as the target; the transform's own
// address would not match those tweens.
int Tweens::Kill(const Transform& t, bool complete) {
    return TweenManager::Current().Kill(&t.gameObject(), complete);
}
int Tweens::Pause(const Object* target) {
    return TweenManager::Current().Pause(target);
}
int Tweens::Play(const Object* target) {
    return TweenManager::Current().Play(target);
}
int Tweens::KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}

}  // namespace engine
