/*
 * Keeps a cached world matrix per object and rebuilds it only when it is read. Setters store a
 * local value and mark the object and its descendants dirty; World() then recomputes, asking the
 * parent first so that ancestors are clean before the child. World-space setters convert to local
 * values, which remain the source of the pose.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkWorldDirty() {
    if (worldDirty_) return;  // descendants are dirty already
    worldDirty_ = true;
    for (int i = 0; i < owner_.ChildCount(); ++i) owner_.GetChild(i)->transform.MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    // Cleared first so that MarkWorldDirty does not return early when this object was already
    // dirty, but walks on to its children.
    worldDirty_ = false;
    MarkWorldDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    worldDirty_ = false;
    MarkWorldDirty();
}
void Transform::SetLocalEulerAngles(const Vector3& d) {
    SetLocalRotation(Quaternion::Euler(d));
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    worldDirty_ = false;
    MarkWorldDirty();
}

Affine Transform::ParentWorld() const {
    if (auto* p = owner_.Parent()) return p->transform.World();
    return {};
}

const Affine& Transform::World() const {
    if (worldDirty_) {
        Affine local = Affine::FromTRS(localPosition_, localRotation_, localScale_);
        if (auto* p = owner_.Parent())
            world_ = p->transform.World() * local;
        else
            world_ = local;
        worldDirty_ = false;
    }
    return world_;
}

void Transform::SetPosition(const Vector3& world) {
    // With an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    if (auto* p = owner_.Parent())
        SetLocalPosition(p->transform.World().Inverse().Apply(world));
    else
        SetLocalPosition(world);
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    // Parents multiply from the left, and the cached matrix is not used, so scale never enters the
    // result.
    for (auto* p = owner_.Parent(); p; p = p->Parent()) q = p->transform.localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& world) {
    if (auto* p = owner_.Parent())
        SetLocalRotation(p->transform.Rotation().Inverse() * world);
    else
        SetLocalRotation(world);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (auto* p = owner_.Parent(); p; p = p->Parent())
        s = Vector3::Scale(s, p->transform.localScale_);
    return s;
}

void Transform::Rotate(const Vector3& degrees) {
    SetLocalRotation(localRotation_ * Quaternion::Euler(degrees));
}

}  // namespace engine
