#pragma once

#include <vector>

namespace tw::sfxgen {

enum class CurveMode { Linear, Exponential, Smooth };

// A value over the time of one event: a start value and segments to further values.
// Segments without an explicit duration share whatever time the event has left.
class Curve {
  public:
    Curve() = default;
    explicit Curve(double constant) { points.push_back({constant, 0.0, false, CurveMode::Linear}); }

    void Add(double value, double duration, bool timed, CurveMode mode) {
        points.push_back({value, duration, timed, mode});
    }
    bool Empty() const { return points.empty(); }
    double First() const { return points.empty() ? 0.0 : points.front().value; }
    bool AllPositive() const;
    bool AnyNonPositiveDuration() const;
    void ScaleValues(double factor);
    void ScaleTimes(double factor);

    // Fixes the segment times for an event of the given length so At() is cheap per sample.
    void Bake(double eventLength);
    // Value at time t of the baked event; expects t to grow between calls (keeps a cursor).
    double At(double t) const;

  private:
    struct Point {
        double value;
        double duration;
        bool timed;
        CurveMode mode;
    };
    struct Segment {
        double t0, t1, v0, v1;
        CurveMode mode;
    };
    std::vector<Point> points;
    std::vector<Segment> baked;
    mutable std::size_t cursor = 0;
};

}  // namespace tw::sfxgen
