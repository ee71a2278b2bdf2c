#include "SoundMaster.h"

#include <algorithm>
#include <cmath>

#include "LoudnessMeter.h"
#include "PeakLimiter.h"

namespace tw::sfxgen {

double SoundMaster::PeakDb(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double x : samples) peak = std::max(peak, std::abs(x));
    return peak > 0.0 ? 20.0 * std::log10(peak) : -200.0;
}

namespace {

// A loop is limited as three copies in a row and the middle one kept, so the gain curve
// meets itself at the loop point.
double Limit(std::vector<double>& samples, double ceiling, bool loop, int sampleRate) {
    if (!loop) return PeakLimiter::Apply(samples, ceiling, sampleRate);
    const std::size_t n = samples.size();
    std::vector<double> tripled;
    tripled.reserve(3 * n);
    for (int copy = 0; copy < 3; ++copy)
        tripled.insert(tripled.end(), samples.begin(), samples.end());
    const double reduction = PeakLimiter::Apply(tripled, ceiling, sampleRate);
    std::copy(tripled.begin() + static_cast<std::ptrdiff_t>(n),
              tripled.begin() + static_cast<std::ptrdiff_t>(2 * n), samples.begin());
    return reduction;
}

}  // namespace

MasterReport SoundMaster::Level(std::vector<double>& samples, const SoundDesc& sound,
                                const HouseDesc& house) {
    MasterReport report;
    const double before =
        LoudnessMeter::Loudest(samples, house.sampleRate, house.window, sound.loop);
    const double peakBefore = PeakDb(samples);
    if (before <= -200.0 || peakBefore <= -200.0) return report;
    const double target = house.targetLufs + sound.levelDb;
    // Loudness gives way to the ceiling when reaching it would squash the transients.
    const double most = sound.peakDb + sound.limitDb - peakBefore;
    const double ceiling = std::pow(10.0, sound.peakDb / 20.0);
    const std::vector<double> raw = samples;
    double gainDb = std::min(target - before, most);
    // Limiting takes some loudness back, so aim again a few times from the result.
    for (int round = 0; round < 4; ++round) {
        samples = raw;
        const double gain = std::pow(10.0, gainDb / 20.0);
        for (double& x : samples) x *= gain;
        report.reductionDb = Limit(samples, ceiling, sound.loop, house.sampleRate);
        report.loudness =
            LoudnessMeter::Loudest(samples, house.sampleRate, house.window, sound.loop);
        const double next = std::min(gainDb + (target - report.loudness), most);
        if (std::abs(next - gainDb) < 0.05) break;
        gainDb = next;
    }
    report.peakDb = PeakDb(samples);
    return report;
}

}  // namespace tw::sfxgen
