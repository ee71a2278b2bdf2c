#pragma once

#include "engine/core/Affine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// The pose of one object relative to its parent, with the world pose cached on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 Position() const { return World().t; }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    // Turns by the given degrees about the local axes (z then x then y), as a relative rotate.
    void Rotate(const Vector3& degrees);
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }

    Vector3 TransformPoint(const Vector3& local) const { return World().Apply(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const {
        return World().Inverse().Apply(world);
    }
    const Affine& World() const;
    Affine ParentWorld() const;

    // Called when an ancestor moved or the parent changed.
    void MarkWorldDirty();

  private:
    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool worldDirty_ = true;
};

}  // namespace engine
