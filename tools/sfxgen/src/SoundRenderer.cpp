/*
 * Builds a raw mix in two passes over the layers. Events expands repeats and notes into timed
 * events with their random offsets fixed, and Render uses their ends to size the buffer when the
 * sound gives no length; then RenderEvent adds each event into that buffer. A sample goes through
 * oscillator or noise, envelope, drive, filters and gain, in that order. The random numbers come
 * from seeded generators, so changing the number or order of draws changes how existing sounds
 * render.
 */
#include "SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "DescriptionError.h"
#include "Filter.h"
#include "Random.h"

namespace tw::sfxgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Filters ring on a little after the envelope has closed.
constexpr double kFilterTail = 0.03;
// Far longer than any effect; stops a typo from rendering gigabytes.
constexpr double kMaxSeconds = 30.0;

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Where along its span the k-th of n repeats falls, for a motion following the ease.
double EaseInverse(Ease ease, double y) {
    // With four repeats y is 0, 0.25, 0.5, 0.75; InQuad places them at 0, 0.5, 0.71, 0.87, so they
    // crowd together towards the end, and OutQuad starts crowded and spreads out.
    switch (ease) {
        case Ease::InQuad:
            return std::sqrt(y);
        case Ease::OutQuad:
            return 1.0 - std::sqrt(1.0 - y);
        case Ease::InOutQuad:
            return y < 0.5 ? std::sqrt(y / 2.0) : 1.0 - std::sqrt((1.0 - y) / 2.0);
        case Ease::Linear:
            break;
    }
    return y;
}

// Polynomial band-limited step, keeps square and saw from aliasing into a hiss.
double PolyBlep(double t, double dt) {
    // t is the phase and dt its step per sample, so only the samples next to the wrap change: the
    // result climbs to 1 just before it and is -1 just after, which takes a saw's jump through 0.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Integrated band-limited step, rounds the corners of a triangle the same way.
double PolyBlamp(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t = t / dt - 1.0;
        return -t * t * t / 3.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt + 1.0;
        return t * t * t / 3.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

std::vector<SoundRenderer::Event> SoundRenderer::Events(const LayerDesc& l) const {
    std::vector<NoteDesc> notes = l.notes;
    // A layer without notes still gives one event per repeat: frequency 0 selects the freq curve,
    // and length -1 falls through to attack + decay unless len is set.
    if (notes.empty()) notes.push_back({0.0, 0.0, -1.0});
    Random rnd(l.seed * 1000003 + 17);
    std::vector<Event> events;
    for (int r = 0; r < l.repeatCount; ++r) {
        double offset = l.at;
        if (l.repeatOver > 0.0)
            offset += l.repeatOver * EaseInverse(l.ease, static_cast<double>(r) / l.repeatCount);
        else
            offset += r * l.repeatEvery;
        // The first repeat stays on time, and the offset is drawn once per repeat so the notes of
        // a chord move together.
        if (l.jitter > 0.0 && r > 0) offset += rnd.Unit() * l.jitter;
        for (const NoteDesc& n : notes) {
            Event e{};
            e.start = offset + n.time;
            e.freq = n.freq;
            if (l.len > 0.0)
                e.gate = l.len;
            else if (n.length > 0.0)
                e.gate = n.length * l.gate;
            else
                e.gate = l.attack + l.decay;
            // Both draws happen even when the random amounts are 0, so turning one on leaves the
            // event seeds and later draws as they were.
            e.semitones = r * l.stepSemitones + l.randomSemitones * rnd.Signed();
            e.gain = DbToGain(r * l.fadeDb + l.randomDb * rnd.Signed());
            e.seed = rnd.Next();
            events.push_back(e);
        }
    }
    return events;
}

double SoundRenderer::EventLength(const LayerDesc& l, const Event& e) const {
    return e.gate + l.release + (l.filters.empty() ? 0.0 : kFilterTail);
}

void SoundRenderer::RenderEvent(const LayerDesc& l, const Event& e, std::vector<double>& out,
                                bool loop) const {
    const double sr = sampleRate;
    // The curves span gate plus release only; the filter tail included in count runs with a zero
    // envelope so the filters can ring out.
    const double audible = e.gate + l.release;
    const auto count = static_cast<std::size_t>(std::ceil(EventLength(l, e) * sr));
    const auto first = static_cast<long long>(std::llround(e.start * sr));

    Curve freq = l.freq, pitch = l.pitch, fmIndex = l.fmIndex;
    freq.Bake(audible);
    pitch.Bake(audible);
    fmIndex.Bake(audible);
    std::vector<Curve> cutoffs;
    std::vector<Filter> filters;
    for (const FilterDesc& f : l.filters) {
        cutoffs.push_back(f.cutoff);
        cutoffs.back().Bake(audible);
        filters.emplace_back(f.type, f.q, sr);
    }
    Random rnd(e.seed);
    const double gain = e.gain * DbToGain(l.gainDb);
    const double attackEnd = l.attack;
    const double decayEnd = l.attack + l.decay;

    // A zero attack or decay makes its branch unreachable, so neither divides by zero. With the
    // default layer values, t = 0.052 is halfway through the decay and gives 0.5 cubed, 0.125.
    auto held = [&](double t) {
        if (t < attackEnd) return t / l.attack;
        if (t < decayEnd)
            return l.sustain +
                   (1.0 - l.sustain) * std::pow(1.0 - (t - attackEnd) / l.decay, l.shape);
        return l.sustain;
    };
    // The release starts from the level reached at the gate, so a note let go during its attack
    // does not jump.
    const double levelAtGate = held(e.gate);
    const double drive = l.drive > 1.0 ? std::tanh(l.drive) : 1.0;

    double phase = 0.0, modPhase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / sr;
        double env = 0.0;
        if (t < e.gate)
            env = held(t);
        else if (t < audible && l.release > 0.0)
            env = levelAtGate * std::pow(1.0 - (t - e.gate) / l.release, l.shape);
        if (l.amDepth > 0.0) env *= 1.0 - l.amDepth * (0.5 - 0.5 * std::cos(kTwoPi * l.amRate * t));

        double x = 0.0;
        if (l.wave == Wave::Noise) {
            x = rnd.Signed();
        } else if (l.wave == Wave::Dust) {
            // Density is impulses per second: 1500 at 44100 Hz is a chance of 0.034 per sample.
            x = rnd.Unit() < l.density / sr ? rnd.Signed() : 0.0;
        } else {
            double semis = e.semitones + pitch.At(t);
            if (l.vibratoRate > 0.0) semis += l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
            const double base = e.freq > 0.0 ? e.freq : freq.At(t);
            const double f = base * std::pow(2.0, semis / 12.0);
            // Capped at half the sample rate, which also keeps the two correction zones of
            // PolyBlep from overlapping.
            const double dt = std::min(f / sr, 0.5);
            double p = phase;
            if (l.fmRatio > 0.0) {
                p = Wrap(p + fmIndex.At(t) * std::sin(kTwoPi * modPhase) / kTwoPi);
                modPhase = Wrap(modPhase + dt * l.fmRatio);
            }
            switch (l.wave) {
                case Wave::Sine:
                    x = std::sin(kTwoPi * p);
                    break;
                case Wave::Square:
                    x = (p < l.duty ? 1.0 : -1.0) + PolyBlep(p, dt) -
                        PolyBlep(Wrap(p + 1.0 - l.duty), dt);
                    break;
                case Wave::Saw:
                    x = 2.0 * p - 1.0 - PolyBlep(p, dt);
                    break;
                default:
                    x = 4.0 * std::abs(p - 0.5) - 1.0 +
                        4.0 * dt * (PolyBlamp(Wrap(p + 0.5), dt) - PolyBlamp(p, dt));
                    break;
            }
            phase = Wrap(phase + dt);
        }
        x *= env;
        // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter input is lifted: drive 3
        // turns 0.5 into 0.91.
        if (l.drive > 1.0) x = std::tanh(l.drive * x) / drive;
        for (std::size_t k = 0; k < filters.size(); ++k) {
            // The first update falls at i = 0, before the first Process call; after that the
            // coefficients are worked out only every 16 samples.
            if ((i & 15) == 0) filters[k].SetCutoff(cutoffs[k].At(t));
            x = filters[k].Process(x);
        }
        long long at = first + static_cast<long long>(i);
        if (loop) {
            const auto n = static_cast<long long>(out.size());
            // In C++ % keeps a negative sign, so -1 in a buffer of 100 stays -1 until n is added,
            // giving 99; tails past the end wrap onto the start.
            at = ((at % n) + n) % n;
        } else if (at < 0 || at >= static_cast<long long>(out.size())) {
            continue;
        }
        out[static_cast<std::size_t>(at)] += x * gain;
    }
}

std::vector<double> SoundRenderer::Render(const SoundDesc& sound) const {
    std::vector<std::vector<Event>> perLayer;
    double end = 0.0;
    for (const LayerDesc& l : sound.layers) {
        perLayer.push_back(Events(l));
        for (const Event& e : perLayer.back()) end = std::max(end, e.start + EventLength(l, e));
    }
    const double length = sound.length > 0.0 ? sound.length : end;
    if (length > kMaxSeconds)
        throw DescriptionError("sound '" + sound.name + "' would last " + std::to_string(length) +
                               " s; effects are at most " + std::to_string(int(kMaxSeconds)) +
                               " s");
    std::vector<double> out(static_cast<std::size_t>(std::ceil(length * sampleRate)), 0.0);
    // An empty buffer must not reach RenderEvent, where a loop takes positions modulo its size.
    if (out.empty()) return out;
    for (std::size_t k = 0; k < sound.layers.size(); ++k)
        for (const Event& e : perLayer[k]) RenderEvent(sound.layers[k], e, out, sound.loop);
    return out;
}

}  // namespace tw::sfxgen
