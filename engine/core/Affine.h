#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A 3D affine map: a 3×3 linear part (rows) and a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    static Affine FromTRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    Vector3 Apply(const Vector3& p) const;
    Vector3 ApplyVector(const Vector3& v) const;
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
};

}  // namespace engine
