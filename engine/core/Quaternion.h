#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A unit rotation. Euler angles are degrees applied z first, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Identity() { return {}; }
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    Vector3 EulerAngles() const;  // each in [0, 360)
    Quaternion operator*(const Quaternion& o) const;
    Vector3 Rotate(const Vector3& v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace engine
