/*
 * Turns a list of points into timed segments and reads interpolated values from them. Bake must
 * follow edits to the points and precede At, which otherwise uses the old segments or, with none
 * baked, the first value. At keeps its place in a mutable cursor, so even const calls on one curve
 * share state.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::sfxgen {

bool Curve::AllPositive() const {
    return std::all_of(points.begin(), points.end(), [](const Point& p) { return p.value > 0.0; });
}

bool Curve::AnyNonPositiveDuration() const {
    return std::any_of(points.begin(), points.end(),
                       [](const Point& p) { return p.timed && p.duration <= 0.0; });
}

void Curve::ScaleValues(double factor) {
    for (Point& p : points) p.value *= factor;
}

void Curve::ScaleTimes(double factor) {
    for (Point& p : points) p.duration *= factor;
}

void Curve::Bake(double eventLength) {
    baked.clear();
    cursor = 0;
    if (points.empty()) return;
    double timedSum = 0.0;
    int untimed = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].timed)
            timedSum += points[i].duration;
        else
            ++untimed;
    }
    // With a 1 s event, one segment timed at 0.4 s and two untimed, each untimed one gets 0.3 s.
    // Timed segments that overrun the event leave a share of 0.
    const double share = untimed > 0 ? std::max(0.0, eventLength - timedSum) / untimed : 0.0;
    double t = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double d = points[i].timed ? points[i].duration : share;
        baked.push_back({t, t + d, points[i - 1].value, points[i].value, points[i].mode});
        t += d;
    }
}

double Curve::At(double t) const {
    if (points.empty()) return 0.0;
    if (baked.empty()) return points.front().value;
    if (cursor >= baked.size() || t < baked[cursor].t0) cursor = 0;
    while (cursor + 1 < baked.size() && t >= baked[cursor].t1) ++cursor;
    const Segment& s = baked[cursor];
    // Testing both ends first keeps a zero-length segment from reaching the division below.
    if (t >= s.t1) return s.v1;
    if (t <= s.t0) return s.v0;
    const double x = (t - s.t0) / (s.t1 - s.t0);
    switch (s.mode) {
        case CurveMode::Exponential:
            // Equal times give equal ratios: from 200 to 800 the midpoint is 400, not 500.
            if (s.v0 > 0.0 && s.v1 > 0.0) return s.v0 * std::pow(s.v1 / s.v0, x);
            return s.v0 + (s.v1 - s.v0) * x;
        case CurveMode::Smooth:
            return s.v0 + (s.v1 - s.v0) * (0.5 - 0.5 * std::cos(std::numbers::pi * x));
        case CurveMode::Linear:
            break;
    }
    return s.v0 + (s.v1 - s.v0) * x;
}

}  // namespace tw::sfxgen
