/*
 * Walks a curve through given points at an even speed. Build samples the curve with AtParameter
 * and sums the chords into lengths_, whose entry k is the distance at parameter k / subdivisions_.
 * At looks a distance up there and turns it back into a parameter, so points_, lengths_ and
 * subdivisions_ must come from the same Build.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CatmullRomPath::Clear() {
    points_.clear();
    lengths_.clear();
}

// Sized as Build fills the table: 4 points with 10 subdivisions need 3 * 10 + 1 = 31 lengths.
void CatmullRomPath::Reserve(int points, int subdivisions) {
    if (points < 1) return;
    points_.reserve(static_cast<size_t>(points));
    lengths_.reserve(
        static_cast<size_t>(points - 1) * static_cast<size_t>(std::max(1, subdivisions)) + 1);
}

void CatmullRomPath::Build(std::span<const Vector3> points, int subdivisions) {
    points_.assign(points.begin(), points.end());
    subdivisions_ = std::max(1, subdivisions);
    lengths_.clear();
    if (points_.size() < 2) return;
    int samples = static_cast<int>(points_.size() - 1) * subdivisions_;
    lengths_.reserve(static_cast<size_t>(samples) + 1);
    lengths_.push_back(0);
    Vector3 prev = points_.front();
    for (int k = 1; k <= samples; ++k) {
        Vector3 p = AtParameter(static_cast<float>(k) / static_cast<float>(subdivisions_));
        lengths_.push_back(lengths_.back() + Vector3::Distance(prev, p));
        prev = p;
    }
}

Vector3 CatmullRomPath::AtParameter(float u) const {
    if (points_.empty()) return {};
    int n = static_cast<int>(points_.size());
    if (n == 1) return points_.front();
    int segments = n - 1;
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    // At the very end u equals segments, so the cap keeps the last segment with t = 1 instead of
    // reading past the points.
    int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
    float t = u - static_cast<float>(i);
    const Vector3& p1 = points_[i];
    const Vector3& p2 = points_[i + 1];
    // The ends continue straight, as if mirrored about the first and last points.
    Vector3 p0 = i > 0 ? points_[i - 1] : p1 * 2 - p2;
    Vector3 p3 = i + 2 < n ? points_[i + 2] : p2 * 2 - p1;
    float t2 = t * t, t3 = t2 * t;
    return ((p1 * 2) + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vector3 CatmullRomPath::At(float fraction) const {
    if (points_.size() < 2) return points_.empty() ? Vector3{} : points_.front();
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    float total = Length();
    int samples = static_cast<int>(lengths_.size()) - 1;
    if (total <= 1e-6f) return AtParameter(fraction * static_cast<float>(points_.size() - 1));
    if (fraction >= 1) return points_.back();
    float target = fraction * total;
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    // k is the last sample not beyond target: with lengths 0, 1, 3 and target 2, k = 1 and within
    // = 0.5, so the parameter is 1.5 / subdivisions_.
    int k = std::clamp(static_cast<int>(it - lengths_.begin()) - 1, 0, samples - 1);
    float span = lengths_[k + 1] - lengths_[k];
    float within = span > 0 ? (target - lengths_[k]) / span : 0;
    return AtParameter((static_cast<float>(k) + within) / static_cast<float>(subdivisions_));
}

}  // namespace engine
