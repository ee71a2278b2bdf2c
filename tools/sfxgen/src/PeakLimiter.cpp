#include "PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace tw::sfxgen {

namespace {

// Minimum of v over [i - radius, i + radius] for every i (monotonic queue).
std::vector<double> SlidingMin(const std::vector<double>& v, std::size_t radius) {
    const std::size_t n = v.size();
    std::vector<double> out(n);
    std::deque<std::size_t> q;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t hi = std::min(n - 1, i + radius);
        for (; next <= hi; ++next) {
            while (!q.empty() && v[q.back()] >= v[next]) q.pop_back();
            q.push_back(next);
        }
        while (q.front() + radius < i) q.pop_front();
        out[i] = v[q.front()];
    }
    return out;
}

}  // namespace

double PeakLimiter::Apply(std::vector<double>& samples, double ceiling, int sampleRate) {
    const std::size_t n = samples.size();
    if (n == 0) return 0.0;
    std::vector<double> need(n);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::abs(samples[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
        any = any || need[i] < 1.0;
    }
    if (!any) return 0.0;
    const auto radius = static_cast<std::size_t>(0.0015 * sampleRate);
    // Averaging the widened minimum over a window no wider than the widening keeps every
    // gain at or below what its own sample needs, while removing steps (clicks) in the gain.
    const std::vector<double> floorGain = SlidingMin(need, radius);
    std::vector<double> smooth(n);
    double sum = 0.0;
    std::size_t lo = 0, hi = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t wantLo = i >= radius ? i - radius : 0;
        const std::size_t wantHi = std::min(n, i + radius + 1);
        for (; hi < wantHi; ++hi) sum += floorGain[hi];
        for (; lo < wantLo; ++lo) sum -= floorGain[lo];
        smooth[i] = sum / static_cast<double>(hi - lo);
    }
    const double release = 1.0 - std::exp(-1.0 / (0.06 * sampleRate));
    double gain = 1.0, deepest = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        gain = std::min(smooth[i], gain + (1.0 - gain) * release);
        deepest = std::min(deepest, gain);
        samples[i] *= gain;
    }
    return -20.0 * std::log10(deepest);
}

}  // namespace tw::sfxgen
