/*
 * Weights the samples through two filter stages in series, squares them, and slides a window over
 * the squares to find the greatest mean, reported on a dB scale. The stages carry state from
 * sample to sample, so the samples must go through in order. A result of -200 means silence, and
 * SoundMaster::Level and the checks in main.cpp test for that value.
 */
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::sfxgen {

namespace {

// Direct-form biquad used only for the weighting curve.
struct Stage {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two K-weighting stages (head shelf and low cut), designed for the given rate.
std::vector<Stage> KWeighting(double sr) {
    const double pi = std::numbers::pi;
    std::vector<Stage> stages;
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(pi * f0 / sr);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        stages.push_back({(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                          (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                          (1.0 - k / q + k * k) / a0});
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / sr);
        const double a0 = 1.0 + k / q + k * k;
        stages.push_back({1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0});
    }
    return stages;
}

}  // namespace

double LoudnessMeter::Loudest(const std::vector<double>& samples, int sampleRate, double seconds,
                              bool loop) {
    if (samples.empty()) return -200.0;
    std::vector<Stage> stages = KWeighting(sampleRate);
    const std::size_t n = samples.size();
    // A loop is weighted twice round so the filters have settled when the measured pass starts.
    std::vector<double> power(n);
    // A one-shot starts at pass 1 and runs once; a loop's first pass is overwritten in power by
    // the second.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            double x = samples[i];
            for (Stage& s : stages) x = s.Run(x);
            power[i] = x * x;
        }
    const std::size_t window =
        std::max<std::size_t>(1, static_cast<std::size_t>(seconds * sampleRate));
    const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(0.005 * sampleRate));
    // Past the end a one-shot reads silence, so a 0.05 s sound in a 0.1 s window is averaged over
    // the full window and comes out about 3 dB lower; a loop wraps to its start.
    auto at = [&](std::size_t i) {
        if (i < n) return power[i];
        return loop ? power[i % n] : 0.0;
    };
    double best = 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += at(i);
    for (std::size_t start = 0;; start += hop) {
        best = std::max(best, sum);
        if (start + hop >= n) break;
        // Moves the sum on by one hop instead of adding up the window again: at 44100 Hz and 0.1
        // s, 220 samples instead of 4410.
        for (std::size_t i = 0; i < hop; ++i) sum += at(start + window + i) - at(start + i);
        // Rounding in the running sum can leave it slightly below zero once the sound has gone
        // quiet.
        sum = std::max(sum, 0.0);
    }
    const double meanSquare = best / window;
    if (meanSquare <= 1e-20) return -200.0;
    return -0.691 + 10.0 * std::log10(meanSquare);
}

}  // namespace tw::sfxgen
