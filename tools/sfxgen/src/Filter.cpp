/*
 * Turns a cutoff in Hz into filter coefficients and runs samples through them one at a time.
 * SetCutoff must come before the first Process, since without it a biquad passes its input through
 * and the one-pole low pass gives only zeros. The sample history survives a cutoff change, so a
 * sweep does not restart the filter.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::sfxgen {

Filter::Filter(FilterType filterType, double filterQ, double rate)
    : type(filterType), q(filterQ), sampleRate(rate) {}

void Filter::SetCutoff(double hz) {
    // At 44100 Hz the range is 10 to 19845 Hz, so w0 stays below pi and its sine positive.
    hz = std::clamp(hz, 10.0, sampleRate * 0.45);
    if (hz == cutoff) return;
    cutoff = hz;
    const double w0 = 2.0 * std::numbers::pi * hz / sampleRate;
    if (type == FilterType::LowPass1 || type == FilterType::HighPass1) {
        onePole = 1.0 - std::exp(-w0);
        return;
    }
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (type) {
        case FilterType::LowPass:
            b0 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            b2 = (1.0 - cw) / 2.0;
            break;
        case FilterType::HighPass:
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = (1.0 + cw) / 2.0;
            break;
        default:  // band-pass with 0 dB peak gain
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0 * cw / a0;
    a2 = (1.0 - alpha) / a0;
}

double Filter::Process(double x) {
    if (type == FilterType::LowPass1 || type == FilterType::HighPass1) {
        // y1 holds the low-pass output, and the high pass is what that leaves of x.
        y1 += onePole * (x - y1);
        return type == FilterType::LowPass1 ? y1 : x - y1;
    }
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

}  // namespace tw::sfxgen
