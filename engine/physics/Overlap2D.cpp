/*
 * Decides whether two shapes overlap, either at one instant (Test) or at some moment while both
 * move between two poses (Swept). Swept asks Pieces how finely to cut the motion, interpolates
 * both shapes at each cut and stops at the first piece that hits. Tests involving a circle follow
 * its path relative to the other shape, while two boxes are only compared at the ends of a piece,
 * so they depend on Pieces keeping the steps short. Shapes that merely touch do not count as
 * overlapping.
 */
#include "engine/physics/Overlap2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxTurnPerPiece = 3.f * static_cast<float>(M_PI) / 180.f;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

Vector2 Perp(Vector2 v) {
    return {-v.y, v.x};
}

// A world point in a box's own frame (x along its axis).
Vector2 ToBox(const ColliderShape& box, Vector2 p) {
    Vector2 d = p - box.center;
    return {Dot(d, box.axis), Dot(d, Perp(box.axis))};
}

// Takes the point in the box's own frame, with the box centred on the origin. Inside, both
// excesses clamp to 0 and so does the distance; (3, 0.5) against half sizes of 1 gives 2.
float PointBoxDistance(Vector2 p, float hx, float hy) {
    float dx = std::max(std::fabs(p.x) - hx, 0.f);
    float dy = std::max(std::fabs(p.y) - hy, 0.f);
    return std::sqrt(dx * dx + dy * dy);
}

float PointSegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = Dot(ab, ab);
    // The clamp keeps the nearest point on the segment; a segment of almost no length is treated
    // as its start point.
    float t = len2 > 1e-12f ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return (a + ab * t - p).Magnitude();
}

// Liang–Barsky clip of the segment against the box.
bool SegmentHitsBox(Vector2 p0, Vector2 p1, float hx, float hy) {
    // t0 and t1 bound the part of the segment still inside, and a miss is known once they cross.
    // From (-2, 0) to (2, 0) with half sizes of 1, the x sides give 0.25 and 0.75, so it hits.
    float t0 = 0, t1 = 1;
    Vector2 d = p1 - p0;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {p0.x + hx, hx - p0.x, p0.y + hy, hy - p0.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either wholly outside it or not limited
        // by it.
        if (std::fabs(p[i]) < 1e-12f) {
            if (q[i] < 0) return false;
            continue;
        }
        float r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

bool CircleCircle(const ColliderShape& a, const ColliderShape& b) {
    float r = a.radius + b.radius;
    Vector2 d = a.center - b.center;
    // Comparing squares avoids a square root.
    return Dot(d, d) < r * r;
}

bool CircleBox(const ColliderShape& c, const ColliderShape& box) {
    return PointBoxDistance(ToBox(box, c.center), box.halfX, box.halfY) < c.radius;
}

// Half the length of the box's shadow on a unit axis.
float Project(const ColliderShape& box, Vector2 axis) {
    return box.halfX * std::fabs(Dot(box.axis, axis)) +
           box.halfY * std::fabs(Dot(Perp(box.axis), axis));
}

// Separating axis test: two boxes are apart exactly when their shadows are apart along one of
// their four side directions. Boxes of half size 0.5 with centres 1 apart give 1 >= 1, so they
// only touch.
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const Vector2 axes[4] = {a.axis, Perp(a.axis), b.axis, Perp(b.axis)};
    Vector2 d = b.center - a.center;
    for (auto& ax : axes)
        if (std::fabs(Dot(d, ax)) >= Project(a, ax) + Project(b, ax)) return false;
    return true;
}

float Angle(const ColliderShape& s) {
    return std::atan2(s.axis.y, s.axis.x);
}

float Turn(const ColliderShape& s0, const ColliderShape& s1) {
    if (s1.kind != ColliderShape::Kind::Box) return 0;
    return std::fabs(std::remainder(Angle(s1) - Angle(s0), 2.f * static_cast<float>(M_PI)));
}

// One piece of motion in which a circle moves linearly relative to the other shape's frame.
bool SweptPiece(const ColliderShape& a0, const ColliderShape& a1, const ColliderShape& b0,
                const ColliderShape& b1) {
    using K = ColliderShape::Kind;
    if (a1.kind == K::Circle && b1.kind == K::Circle) {
        Vector2 r0 = a0.center - b0.center, r1 = a1.center - b1.center;
        Vector2 dr = r1 - r0;
        float len2 = Dot(dr, dr);
        // The moment in the piece when the centres are closest, clamped to its ends; without
        // relative motion the start is used. The radii are blended for that same moment.
        float t = len2 > 1e-12f ? std::clamp(-Dot(r0, dr) / len2, 0.f, 1.f) : 0.f;
        Vector2 closest = r0 + dr * t;
        float radius = (a0.radius + b0.radius) * (1 - t) + (a1.radius + b1.radius) * t;
        return Dot(closest, closest) < radius * radius;
    }
    if (a1.kind == K::Box && b1.kind == K::Box) return BoxBox(a0, b0) || BoxBox(a1, b1);
    const bool aIsCircle = a1.kind == K::Circle;
    const ColliderShape& c0 = aIsCircle ? a0 : b0;
    const ColliderShape& c1 = aIsCircle ? a1 : b1;
    const ColliderShape& x0 = aIsCircle ? b0 : a0;
    const ColliderShape& x1 = aIsCircle ? b1 : a1;
    // Each centre is expressed in the box's frame at its own end of the piece, so the box's
    // movement is folded into the circle's path. The box's end size and the smaller of the two
    // radii are used.
    float d = Overlap2D::SegmentBoxDistance(ToBox(x0, c0.center), ToBox(x1, c1.center), x1.halfX,
                                            x1.halfY);
    return d < std::min(c0.radius, c1.radius);
}

}  // namespace

bool Overlap2D::Test(const ColliderShape& a, const ColliderShape& b) {
    using K = ColliderShape::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) return CircleCircle(a, b);
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    return a.kind == K::Circle ? CircleBox(a, b) : CircleBox(b, a);
}

float Overlap2D::SegmentBoxDistance(Vector2 p0, Vector2 p1, float hx, float hy) {
    if (SegmentHitsBox(p0, p1, hx, hy)) return 0;
    // Two disjoint convex shapes are closest at a vertex of one of them.
    float best = std::min(PointBoxDistance(p0, hx, hy), PointBoxDistance(p1, hx, hy));
    const Vector2 corners[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    for (auto& c : corners) best = std::min(best, PointSegmentDistance(c, p0, p1));
    return best;
}

int Overlap2D::Pieces(const ColliderShape& a0, const ColliderShape& a1, const ColliderShape& b0,
                      const ColliderShape& b1) {
    using K = ColliderShape::Kind;
    // Relative translation is handled exactly when a circle is involved; turns and size
    // changes bend the path, so those are cut into short straight pieces.
    float pieces = (Turn(a0, a1) + Turn(b0, b1)) / kMaxTurnPerPiece;
    // The floor keeps the divisions below finite for shapes with no thickness.
    float inner = std::max(std::min(a1.InnerRadius(), b1.InnerRadius()), 1e-3f);
    float grow = std::fabs(a1.BoundingRadius() - a0.BoundingRadius()) +
                 std::fabs(b1.BoundingRadius() - b0.BoundingRadius());
    pieces = std::max(pieces, grow / (0.5f * inner));
    if (a1.kind == K::Box && b1.kind == K::Box) {
        // Two boxes are sampled, so each step may cover at most half the smaller inner radius.
        // With half sizes of 0.5 and a relative move of 2, that is 2 / 0.25 = 8 pieces.
        Vector2 rel = (a1.center - a0.center) - (b1.center - b0.center);
        pieces = std::max(pieces, rel.Magnitude() / (0.5f * inner));
    }
    // Rounds up so that no piece exceeds its limit, as when a 10 degree turn takes 4 pieces, and
    // then holds the count between 1 and kMaxPieces.
    return std::clamp(static_cast<int>(std::ceil(pieces)), 1, kMaxPieces);
}

bool Overlap2D::Swept(const ColliderShape& a0, const ColliderShape& a1, const ColliderShape& b0,
                      const ColliderShape& b1) {
    int n = Pieces(a0, a1, b0, b1);
    if (n == 1) return SweptPiece(a0, a1, b0, b1);
    ColliderShape pa = a0, pb = b0;
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        // The last piece ends on the given pose itself, free of rounding from the interpolation.
        ColliderShape na = i == n ? a1 : ColliderShape::Lerp(a0, a1, t);
        ColliderShape nb = i == n ? b1 : ColliderShape::Lerp(b0, b1, t);
        if (SweptPiece(pa, na, pb, nb)) return true;
        pa = na;
        pb = nb;
    }
    return false;
}

}  // namespace engine
