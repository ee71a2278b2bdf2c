#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTarget.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// Factories and by-target controls of the current runtime's tweens.
//
// Every tween starts on the next frame step, reads its start value then (after its delay), and
// eases by the manager's default ease (OutQuad) unless it sets one. Transform tweens target
// their object: Kill/Pause/Play by that object reach them and they stop quietly once it is
// destroyed.
//
// Modules with their own animatable values (sprite and image colours, text colours, canvas
// group alpha, anchored positions) build on To with their component as the target. The getter
// and setter run only while the target lives, so they may hold it by pointer:
//
//   Tween ImageTweens::Fade(Image& image, float alpha, float duration) {
//       Image* img = &image;
//       return Tweens::To([img] { return img->color.a; },
//                         [img](float a) { img->color.a = a; }, alpha, duration, img);
//   }
//
// Such a tween is killed by Tweens::Kill(&image), paused with Tweens::Pause(&image), and stops
// quietly when the image is destroyed. Transform tweens target the GameObject, not a component:
// Tweens::Kill(transform()) or Tweens::Kill(&gameObject()) reaches them.
class Tweens {
  public:
    // Generic values through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration, const Object* target = nullptr);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration, const Object* target = nullptr);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration, const Object* target = nullptr);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration, const Object* target = nullptr);

    // World and local moves; the single-axis forms leave the other axes free for other tweens.
    static Tween Move(TransformTarget t, const Vector3& end, float duration);
    static Tween MoveX(TransformTarget t, float end, float duration);
    static Tween MoveY(TransformTarget t, float end, float duration);
    static Tween MoveZ(TransformTarget t, float end, float duration);
    static Tween LocalMove(TransformTarget t, const Vector3& end, float duration);
    static Tween LocalMoveX(TransformTarget t, float end, float duration);
    static Tween LocalMoveY(TransformTarget t, float end, float duration);
    static Tween LocalMoveZ(TransformTarget t, float end, float duration);

    // Local scale.
    static Tween Scale(TransformTarget t, float uniform, float duration);
    static Tween Scale(TransformTarget t, const Vector3& end, float duration);
    static Tween ScaleX(TransformTarget t, float end, float duration);
    static Tween ScaleY(TransformTarget t, float end, float duration);
    static Tween ScaleZ(TransformTarget t, float end, float duration);

    // Rotations to Euler angles (degrees), or by them in the axis-add modes.
    static Tween Rotate(TransformTarget t, const Vector3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(TransformTarget t, const Vector3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);

    // Along a Catmull-Rom curve through every point (10 subdivisions per segment) at constant
    // speed, starting from where the object stands when the tween starts (a first point at
    // that position is not repeated). With SetRelative the points are offsets from that start.
    static Tween Path(TransformTarget t, std::span<const Vector3> points, float duration,
                      PathSpace space = PathSpace::World);
    static Tween Path(TransformTarget t, std::initializer_list<Vector3> points, float duration,
                      PathSpace space = PathSpace::World);

    // Calls back after delay seconds of game (or real) time. It has no target: it fires
    // whatever became of the caller, so callbacks check their own objects.
    static Tween DelayedCall(float delay, Callback callback, bool realTime = false);

    // An empty sequence to fill with Append/Join/Insert.
    static Sequence NewSequence();

    // By target; each returns how many tweens it touched.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform& t, bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int KillAll(bool complete = false);
};

}  // namespace engine
