#pragma once

#include <span>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

// A Catmull-Rom curve through every point, walked at constant speed: each segment is measured
// in a fixed number of subdivisions and a fraction of the way maps to a fraction of the length.
class CatmullRomPath {
  public:
    static constexpr int kSubdivisions = 10;

    // Rebuilds in place (storage is kept between uses). Fewer than two points give a path that
    // stays on the one point (or at the origin when empty).
    void Build(std::span<const Vector3> points, int subdivisions = kSubdivisions);
    void Clear();
    // Makes room for this many points so that a later Build allocates nothing.
    void Reserve(int points, int subdivisions = kSubdivisions);

    // The point at this fraction (clamped to 0..1) of the total length.
    Vector3 At(float fraction) const;
    // The point at curve parameter u in [0, segments]; integer u lands on the given points.
    Vector3 AtParameter(float u) const;
    float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    const std::vector<Vector3>& Points() const { return points_; }

  private:
    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // cumulative length at each subdivision
    int subdivisions_ = kSubdivisions;
};

}  // namespace engine
