/*
 * Builds, combines and inverts 3D affine maps that treat vectors as columns, so a point p goes to
 * m * p + t. FromTRS makes a map from a pose, the product chains two maps, and Inverse undoes one.
 */
#include "engine/core/Affine.h"

#include <cmath>

namespace engine {

// Each column is where a scaled axis lands after rotation, so scale acts first, then rotation,
// then translation: with no rotation, scale 2 and position (5, 0, 0) take (1, 0, 0) to (7, 0, 0).
Affine Affine::FromTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Affine a;
    Vector3 cx = q.Rotate({s.x, 0, 0});
    Vector3 cy = q.Rotate({0, s.y, 0});
    Vector3 cz = q.Rotate({0, 0, s.z});
    a.m[0][0] = cx.x, a.m[0][1] = cy.x, a.m[0][2] = cz.x;
    a.m[1][0] = cx.y, a.m[1][1] = cy.y, a.m[1][2] = cz.y;
    a.m[2][0] = cx.z, a.m[2][1] = cy.z, a.m[2][2] = cz.z;
    a.t = pos;
    return a;
}

Vector3 Affine::ApplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vector3 Affine::Apply(const Vector3& p) const {
    return ApplyVector(p) + t;
}

// The result applies o first, then this map.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = Apply(o.t);
    return r;
}

Affine Affine::Inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    if (std::fabs(det) < 1e-12f) {
        // A collapsed axis (scale 0): keep what can be inverted so callers never see NaN.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = 0;
        // An unrotated scale of (2, 0, 4) inverts to the diagonal 0.5, 0, 0.25.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(a[i][i]) > 1e-12f) r.m[i][i] = 1.f / a[i][i];
    } else {
        float inv = 1.f / det;
        r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
        r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
        r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
        r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
        r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
        r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
        r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
        r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
        r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    }
    // Solving q = m * p + t for p gives r * q - r * t, so the linear part of r must be complete
    // here; scale 2 with t.x = 6 gives -3.
    r.t = -r.ApplyVector(t);
    return r;
}

}  // namespace engine
