/*
 * Turns a line-based sound description into a Description, checking values as it reads them. Each
 * line is cut at its comment, split into words and sent by its first word to the house, sound or
 * layer settings, depending on what is open. A layer is checked as a whole when the next layer or
 * sound starts or the text ends. A finished sound is stored twice: as written, for later sounds to
 * derive from, and with transpose and stretch applied, for the result. Faults in the description
 * end the parse with a DescriptionError.
 */
#include "DescriptionParser.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace tw::sfxgen {

namespace {

using Tokens = std::vector<std::string>;

// Holds the state of one parse. Two members decide where a line goes: `current` is set while a
// sound is open, and `inLayer` is true once that sound has a layer line of its own. An instance
// serves one Run, since the line count and results are not reset.
class Parser {
  public:
    Parser(const std::string& originName) : origin(originName) {}

    Description Run(const std::string& source) {
        std::istringstream in(source);
        std::string text;
        while (std::getline(in, text)) {
            ++line;
            // A comment starts at a '#' that begins a word, so sharps like F#5 stay notes.
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] == '#' &&
                    (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) {
                    text.resize(i);
                    break;
                }
            Tokens tokens;
            std::istringstream words(text);
            for (std::string w; words >> w;) tokens.push_back(w);
            if (!tokens.empty()) Statement(tokens);
        }
        // A sound is stored only when something closes it, and the last one has no following
        // `sound` line to do so.
        FinishSound();
        if (result.sounds.empty()) Fail("the description defines no sound");
        return result;
    }

  private:
    // Reports whatever `line` holds at the time, so the checks that run late, in FinishLayer and
    // FinishSound, first point `line` back at the layer or sound they concern.
    [[noreturn]] void Fail(const std::string& message) const {
        throw DescriptionError(origin + ":" + std::to_string(line) + ": " + message);
    }

    double Number(const std::string& token) const {
        try {
            std::size_t used = 0;
            const double v = std::stod(token, &used);
            // std::stod stops at the first character it cannot use and also reads "inf" and "nan".
            // Comparing the length refuses "12ms", and the finite test spares later range checks
            // from NaN, which would pass tests such as `v <= 0.0`.
            if (used != token.size() || !std::isfinite(v)) throw std::invalid_argument(token);
            return v;
        } catch (const std::exception&) {
            Fail("'" + token + "' is not a number");
        }
    }

    // A whole number from 0 to `most`, checked before any conversion to an integer type.
    double Integer(const std::string& token, double most, const char* what) const {
        // The token is read as a floating number, so "1e3" is accepted as 1000 while "2.5" is
        // refused.
        const double v = Number(token);
        if (v < 0.0 || v > most || v != std::floor(v))
            Fail(std::string(what) + " is a whole number from 0 to " +
                 std::to_string(static_cast<long long>(most)));
        return v;
    }

    // Takes either spelling: "440" and "A4" both give 440. NoteFrequency knows nothing of lines,
    // so its exceptions are turned into a message with the position here.
    double Value(const std::string& token) const {
        try {
            return DescriptionParser::NoteFrequency(token);
        } catch (const std::exception&) {
            Fail("'" + token + "' is neither a number nor a note name");
        }
    }

    // `count` includes the keyword in t[0], which is why the message takes one off both numbers.
    void Expect(const Tokens& t, std::size_t count) const {
        if (t.size() != count)
            Fail("'" + t[0] + "' takes " + std::to_string(count - 1) + " value(s), got " +
                 std::to_string(t.size() - 1));
    }

    void NeedAtLeast(const Tokens& t, std::size_t count) const {
        if (t.size() < count) Fail("'" + t[0] + "' needs more values");
    }

    // VALUE ( '>' VALUE [in SECONDS] [lin|exp|smooth] )*, read from t[first] up to t[end).
    Curve ParseCurve(const Tokens& t, std::size_t first, std::size_t end, CurveMode mode) const {
        // For "freq 200 > 800 in 0.1 lin > 400" the curve starts at 200, reaches 800 after 0.1 s
        // in a straight line, then goes to 400 in the caller's default mode, over the time the
        // event has left.
        if (first >= end) Fail("'" + t[0] + "' needs a value");
        Curve c(Value(t[first]));
        std::size_t i = first + 1;
        while (i < end) {
            if (t[i] != ">") Fail("expected '>' before '" + t[i] + "'");
            if (++i >= end) Fail("'>' must be followed by a value");
            const double v = Value(t[i++]);
            double duration = 0.0;
            // An untimed segment keeps duration 0 and timed false, which tells Curve::Bake to give
            // it a share of the remaining time.
            bool timed = false;
            CurveMode m = mode;
            // Options run up to the next '>' in either order, and a later one replaces an earlier
            // one. An `in` with no token after it falls through to the "unexpected" failure.
            while (i < end && t[i] != ">") {
                if (t[i] == "in" && i + 1 < end) {
                    duration = Number(t[i + 1]);
                    if (duration <= 0.0) Fail("a segment needs a duration > 0");
                    timed = true;
                    i += 2;
                } else if (t[i] == "lin") {
                    m = CurveMode::Linear, ++i;
                } else if (t[i] == "exp") {
                    m = CurveMode::Exponential, ++i;
                } else if (t[i] == "smooth") {
                    m = CurveMode::Smooth, ++i;
                } else {
                    Fail("unexpected '" + t[i] + "' in a curve");
                }
            }
            c.Add(v, duration, timed, m);
        }
        return c;
    }

    // The order of these tests is the grammar. `sound` is accepted anywhere, `layer` only inside a
    // sound, and once a layer is open the remaining lines belong to it, so a sound's own settings
    // must come before its first layer.
    void Statement(const Tokens& t) {
        const std::string& key = t[0];
        if (key == "sound") {
            StartSound(t);
            return;
        }
        if (!current) {
            Global(t);
            return;
        }
        if (key == "layer") {
            StartLayer(t);
            return;
        }
        if (!inLayer) {
            SoundSetting(t);
            return;
        }
        LayerSetting(t);
    }

    // Reached only before the first `sound` line, because StartSound opens a new sound as soon as
    // it has closed the last. House values are therefore settled before any sound copies them.
    void Global(const Tokens& t) {
        if (t[0] == "target") {
            Expect(t, 2);
            result.house.targetLufs = Number(t[1]);
            if (result.house.targetLufs >= 0.0) Fail("the loudness target must be below 0");
        } else if (t[0] == "window") {
            Expect(t, 2);
            result.house.window = Number(t[1]);
            if (result.house.window < 0.01 || result.house.window > 3.0)
                Fail("the loudness window is 0.01 to 3 s");
        } else if (t[0] == "peak") {
            Expect(t, 2);
            result.house.peakDb = Number(t[1]);
            if (result.house.peakDb > -0.1) Fail("the peak ceiling must be below -0.1 dBFS");
        } else {
            Fail("'" + t[0] + "' before the first sound");
        }
    }

    void StartSound(const Tokens& t) {
        // Closing the previous sound first puts it into `defined`, so the new one can derive from
        // it and a repeated name is noticed.
        FinishSound();
        if (t.size() != 2 && !(t.size() == 4 && t[2] == "from"))
            Fail("write 'sound NAME' or 'sound NAME from OTHER'");
        const std::string& name = t[1];
        for (char ch : name)
            if (!(std::islower(static_cast<unsigned char>(ch)) ||
                  std::isdigit(static_cast<unsigned char>(ch)) || ch == '_'))
                Fail("sound names use a-z, 0-9 and _ only: '" + name + "'");
        if (defined.count(name)) Fail("sound '" + name + "' is defined twice");
        SoundDesc s;
        // The house ceiling is only a starting value: a base sound's ceiling replaces it below,
        // and a `peak` line in this sound replaces either.
        s.peakDb = result.house.peakDb;
        if (t.size() == 4) {
            auto base = defined.find(t[3]);
            if (base == defined.end()) Fail("'from " + t[3] + "': no such sound above");
            // Copies the base as it was written, layers and settings included. Its transpose and
            // stretch come along as numbers not yet applied, so `transpose 2` on top of a base
            // with `transpose 3` gives 2 semitones, not 5.
            s = base->second;
        }
        s.name = name;
        s.line = line;
        current = s;
        // Inherited layers are not open for editing. Lines that follow set the sound, and a
        // `layer` line adds to the inherited layers.
        inLayer = false;
    }

    void SoundSetting(const Tokens& t) {
        SoundDesc& s = *current;
        const std::string& key = t[0];
        if (key == "length") {
            Expect(t, 2);
            s.length = Number(t[1]);
            if (s.length <= 0.0) Fail("length must be > 0");
        } else if (key == "loop") {
            Expect(t, 1);
            s.loop = true;
        } else if (key == "level") {
            Expect(t, 2);
            s.levelDb = Number(t[1]);
        } else if (key == "peak") {
            Expect(t, 2);
            s.peakDb = Number(t[1]);
            if (s.peakDb > -0.1) Fail("the peak ceiling must be below -0.1 dBFS");
        } else if (key == "limit") {
            Expect(t, 2);
            s.limitDb = Number(t[1]);
            if (s.limitDb < 0.0) Fail("limit is a reduction in dB, >= 0");
        } else if (key == "transpose") {
            Expect(t, 2);
            s.transpose = Number(t[1]);
        } else if (key == "stretch") {
            Expect(t, 2);
            s.stretch = Number(t[1]);
            if (s.stretch <= 0.0) Fail("stretch must be > 0");
        } else if (key == "seed") {
            Expect(t, 2);
            // Integer has already limited the value to a whole number up to 1e9, so the cast loses
            // nothing.
            s.seed = static_cast<std::uint64_t>(Integer(t[1], 1e9, "a seed"));
        } else {
            Fail("unknown sound setting '" + key + "' (layer settings follow a 'layer' line)");
        }
    }

    void StartLayer(const Tokens& t) {
        Expect(t, 2);
        static const std::map<std::string, Wave> waves = {
            {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
            {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"dust", Wave::Dust}};
        auto w = waves.find(t[1]);
        if (w == waves.end()) Fail("unknown wave '" + t[1] + "'");
        // Must come before the push_back below, since FinishLayer checks whichever layer is last
        // in the list.
        FinishLayer();
        LayerDesc layer;
        layer.wave = w->second;
        layer.line = line;
        // The default seed is the layer's position, counted from 1 and including inherited layers:
        // after a base with two layers, the first new one gets 3. Layers that are otherwise alike
        // thus start with different seeds.
        layer.seed = current->layers.size() + 1;
        current->layers.push_back(layer);
        inLayer = true;
    }

    // Lays notes end to end on a grid. "notes 0.1 C4 E4+G4*2 . A4" puts C4 at 0 for 0.1 s, E4 and
    // G4 together at 0.1 for 0.2 s, a rest at 0.3 and A4 at 0.4, leaving notesEnd at 0.5.
    void Notes(const Tokens& t, LayerDesc& l) {
        NeedAtLeast(t, 3);
        const double step = Number(t[1]);
        if (step <= 0.0) Fail("the note step must be > 0");
        // Starting from the stored end lets a second `notes` line carry on the melody, even with
        // another step.
        double time = l.notesEnd;
        for (std::size_t i = 2; i < t.size(); ++i) {
            std::string token = t[i];
            double steps = 1.0;
            const std::size_t star = token.find('*');
            // The length is cut off before the chord is split, so it applies to each note of the
            // chord, and ".*3" is a rest of three steps.
            if (star != std::string::npos) {
                steps = Number(token.substr(star + 1));
                if (steps <= 0.0) Fail("a note lasts > 0 steps");
                token.resize(star);
            }
            if (token != ".") {
                std::size_t begin = 0;
                // Allowing begin to equal the size makes a trailing '+' yield an empty piece,
                // which Value refuses. After a proper last note, begin is one past the size and
                // the loop ends.
                while (begin <= token.size()) {
                    std::size_t plus = token.find('+', begin);
                    if (plus == std::string::npos) plus = token.size();
                    const double f = Value(token.substr(begin, plus - begin));
                    if (f <= 0.0) Fail("a note needs a frequency > 0");
                    l.notes.push_back({time, f, steps * step});
                    begin = plus + 1;
                }
            }
            time += steps * step;
        }
        l.notesEnd = time;
    }

    void Repeat(const Tokens& t, LayerDesc& l) {
        NeedAtLeast(t, 4);
        l.repeatCount = static_cast<int>(Integer(t[1], 10000, "the repeat count"));
        // Integer lets 0 through, so the lower bound needs its own test.
        if (l.repeatCount < 1) Fail("the repeat count is at least 1");
        // Options start after the keyword, count, mode and interval, and are read as name and
        // value pairs.
        std::size_t i = 4;
        if (t[2] == "every") {
            l.repeatEvery = Number(t[3]);
            if (l.repeatEvery <= 0.0) Fail("repeat interval must be > 0");
        } else if (t[2] == "over") {
            l.repeatOver = Number(t[3]);
            if (l.repeatOver <= 0.0) Fail("repeat span must be > 0");
        } else {
            Fail("write 'repeat N every S' or 'repeat N over S'");
        }
        while (i < t.size()) {
            if (i + 1 >= t.size()) Fail("'" + t[i] + "' needs a value");
            const std::string& k = t[i];
            const std::string& v = t[i + 1];
            if (k == "jitter") {
                l.jitter = Number(v);
                if (l.jitter < 0.0) Fail("jitter must be >= 0");
            } else if (k == "fade") {
                l.fadeDb = Number(v);
            } else if (k == "step") {
                l.stepSemitones = Number(v);
            } else if (k == "ease") {
                static const std::map<std::string, Ease> eases = {{"linear", Ease::Linear},
                                                                  {"inquad", Ease::InQuad},
                                                                  {"outquad", Ease::OutQuad},
                                                                  {"inoutquad", Ease::InOutQuad}};
                auto e = eases.find(v);
                if (e == eases.end()) Fail("unknown ease '" + v + "'");
                // This can be tested at once because `over` stands before the options on the same
                // line.
                if (l.repeatOver <= 0.0) Fail("'ease' goes with 'repeat N over S'");
                l.ease = e->second;
            } else {
                Fail("unknown repeat option '" + k + "'");
            }
            i += 2;
        }
    }

    void Filter(const Tokens& t, LayerDesc& l, FilterType type) {
        FilterDesc f;
        f.type = type;
        std::size_t end = t.size();
        // The q pair is taken off the tail before the curve is read, as ParseCurve would refuse
        // it. In "lowpass 800 > 200 q 2" the end moves from 6 to 4, leaving just the curve.
        if (end >= 3 && t[end - 2] == "q") {
            f.q = Number(t[end - 1]);
            if (f.q <= 0.0) Fail("q must be > 0");
            if (type == FilterType::LowPass1 || type == FilterType::HighPass1)
                Fail("one-pole filters have no q");
            end -= 2;
        }
        f.cutoff = ParseCurve(t, 1, end, CurveMode::Exponential);
        // Cutoffs move by ratio unless told otherwise, and Curve can do that only between positive
        // values.
        if (!f.cutoff.AllPositive()) Fail("filter cutoffs must be > 0 Hz");
        // Each filter line adds one more filter, kept in the order written.
        l.filters.push_back(f);
    }

    void LayerSetting(const Tokens& t) {
        // The list cannot be empty here: Statement comes this way only while inLayer is set, and
        // StartLayer sets it after adding a layer.
        LayerDesc& l = current->layers.back();
        const std::string& key = t[0];
        // The two helpers return the value they check, so a setting can be tested and stored in
        // one expression.
        auto positive = [&](double v, const char* what) {
            if (v <= 0.0) Fail(std::string(what) + " must be > 0");
            return v;
        };
        auto nonNegative = [&](double v, const char* what) {
            if (v < 0.0) Fail(std::string(what) + " must be >= 0");
            return v;
        };
        if (key == "at") {
            Expect(t, 2);
            l.at = nonNegative(Number(t[1]), "at");
        } else if (key == "len") {
            Expect(t, 2);
            l.len = positive(Number(t[1]), "len");
        } else if (key == "gate") {
            Expect(t, 2);
            l.gate = positive(Number(t[1]), "gate");
        } else if (key == "freq") {
            l.freq = ParseCurve(t, 1, t.size(), CurveMode::Exponential);
            if (!l.freq.AllPositive()) Fail("frequencies must be > 0 Hz");
        } else if (key == "pitch") {
            // Unlike `freq`, this curve may hold zero or negative values, so it blends linearly by
            // default and has no sign check.
            l.pitch = ParseCurve(t, 1, t.size(), CurveMode::Linear);
        } else if (key == "notes") {
            Notes(t, l);
        } else if (key == "adsr") {
            Expect(t, 5);
            l.attack = nonNegative(Number(t[1]), "attack");
            l.decay = nonNegative(Number(t[2]), "decay");
            l.sustain = Number(t[3]);
            if (l.sustain < 0.0 || l.sustain > 1.0) Fail("sustain is a level from 0 to 1");
            l.release = nonNegative(Number(t[4]), "release");
        } else if (key == "shape") {
            Expect(t, 2);
            l.shape = positive(Number(t[1]), "shape");
        } else if (key == "gain") {
            Expect(t, 2);
            l.gainDb = Number(t[1]);
        } else if (key == "duty") {
            Expect(t, 2);
            l.duty = Number(t[1]);
            if (l.duty <= 0.0 || l.duty >= 1.0) Fail("duty is between 0 and 1");
        } else if (key == "density") {
            Expect(t, 2);
            l.density = positive(Number(t[1]), "density");
        } else if (key == "fm") {
            NeedAtLeast(t, 3);
            l.fmRatio = positive(Number(t[1]), "fm ratio");
            // The ratio takes the first value, so the index curve begins at the third token.
            l.fmIndex = ParseCurve(t, 2, t.size(), CurveMode::Linear);
        } else if (key == "am") {
            Expect(t, 3);
            l.amRate = positive(Number(t[1]), "am rate");
            l.amDepth = Number(t[2]);
            if (l.amDepth < 0.0 || l.amDepth > 1.0) Fail("am depth is from 0 to 1");
        } else if (key == "vibrato") {
            Expect(t, 3);
            l.vibratoRate = positive(Number(t[1]), "vibrato rate");
            l.vibratoDepth = Number(t[2]);
        } else if (key == "drive") {
            Expect(t, 2);
            l.drive = Number(t[1]);
            if (l.drive < 1.0) Fail("drive is 1 (clean) or more");
        } else if (key == "lowpass") {
            Filter(t, l, FilterType::LowPass);
        } else if (key == "highpass") {
            Filter(t, l, FilterType::HighPass);
        } else if (key == "bandpass") {
            Filter(t, l, FilterType::BandPass);
        } else if (key == "lowpass1") {
            Filter(t, l, FilterType::LowPass1);
        } else if (key == "highpass1") {
            Filter(t, l, FilterType::HighPass1);
        } else if (key == "repeat") {
            Repeat(t, l);
        } else if (key == "random") {
            if (t.size() != 2 && t.size() != 3) Fail("write 'random SEMITONES [DB]'");
            l.randomSemitones = nonNegative(Number(t[1]), "random pitch");
            if (t.size() == 3) l.randomDb = nonNegative(Number(t[2]), "random gain");
        } else if (key == "seed") {
            Expect(t, 2);
            // Replaces the seed given by position. The sound's own seed is still added on top in
            // FinishSound.
            l.seed = static_cast<std::uint64_t>(Integer(t[1], 1e9, "a seed"));
        } else {
            Fail("unknown layer setting '" + key + "'");
        }
    }

    // Checks that involve several settings wait until the layer closes, because its lines may come
    // in any order. Inherited layers are not checked again, as they passed when their base was
    // read.
    void FinishLayer() {
        if (!current || !inLayer || current->layers.empty()) return;
        const int saved = line;
        LayerDesc& l = current->layers.back();
        // Errors should name the line that opened the layer, not the later one that closed it. The
        // old number is put back at the end.
        line = l.line;
        const bool tonal = l.wave != Wave::Noise && l.wave != Wave::Dust;
        if (tonal && l.freq.Empty() && l.notes.empty()) Fail("this layer needs 'freq' or 'notes'");
        if (!l.freq.Empty() && !l.notes.empty()) Fail("a layer has 'freq' or 'notes', not both");
        if (!tonal && (!l.freq.Empty() || !l.notes.empty()))
            Fail("noise and dust layers have no pitch; shape them with filters");
        if (l.repeatCount > 1 && l.repeatEvery <= 0.0 && l.repeatOver <= 0.0)
            Fail("repeat needs 'every' or 'over'");
        // Without a length of its own, a layer is held for attack plus decay: "adsr 0.01 0.1 0
        // 0.2" lasts 0.11 s and a 0.2 s release. Layers with notes are exempt, since each note
        // carries a length.
        const double gateLength = l.len > 0.0 ? l.len : l.attack + l.decay;
        if (l.notes.empty() && gateLength + l.release <= 0.0)
            Fail("this layer lasts no time: give it 'len' or an envelope");
        line = saved;
    }

    // Runs at each `sound` line and once at the end of the text. The first call finds nothing open
    // and returns.
    void FinishSound() {
        FinishLayer();
        if (!current) return;
        // A working copy: it is stored unscaled in `defined`, then scaled in place for the result.
        SoundDesc s = *current;
        const int saved = line;
        line = s.line;
        if (s.layers.empty()) Fail("sound '" + s.name + "' has no layer");
        if (s.loop && s.length <= 0.0) Fail("a loop needs its 'length'");
        line = saved;
        defined[s.name] = s;
        // Derived sounds inherit the base's raw times and pitches, so transforms apply once.
        const double ratio = std::pow(2.0, s.transpose / 12.0);
        // Only a length that was set is stretched; the same holds for a layer's `len` below.
        if (s.length > 0.0) s.length *= s.stretch;
        for (LayerDesc& l : s.layers) {
            // Transposing multiplies the frequencies of `freq` and `notes`: 12 semitones double
            // them, -12 halve them. The values of the pitch, FM and cutoff curves stay as written,
            // as only their times are stretched.
            l.freq.ScaleValues(ratio);
            for (NoteDesc& n : l.notes) {
                n.freq *= ratio;
                n.time *= s.stretch;
                n.length *= s.stretch;
            }
            l.at *= s.stretch;
            if (l.len > 0.0) l.len *= s.stretch;
            l.attack *= s.stretch;
            l.decay *= s.stretch;
            l.release *= s.stretch;
            l.freq.ScaleTimes(s.stretch);
            l.pitch.ScaleTimes(s.stretch);
            l.fmIndex.ScaleTimes(s.stretch);
            for (FilterDesc& f : l.filters) f.cutoff.ScaleTimes(s.stretch);
            l.repeatEvery *= s.stretch;
            l.repeatOver *= s.stretch;
            l.jitter *= s.stretch;
            // The sound's seed shifts its layers' seeds together: with sound seed 1, layers 1 and
            // 2 become 7920 and 7921, while seed 0 leaves them alone. The limit of 1e9 on both
            // seeds keeps the sum well within 64 bits.
            l.seed += s.seed * 7919;
        }
        result.sounds.push_back(s);
        current.reset();
        inLayer = false;
    }

    std::string origin;
    int line = 0;
    Description result;
    // Sounds by name as written, before scaling; StartSound copies from here for `from`.
    std::map<std::string, SoundDesc> defined;
    std::optional<SoundDesc> current;
    bool inLayer = false;
};

}  // namespace

// Converts a note to Hz through its MIDI number, with A4 as 69 and 440 Hz. "F#5" is semitone 6 in
// octave 5, so 12 * 6 + 6 = 78, nine semitones above A4 and about 740 Hz. Faults are thrown as
// standard exceptions, which Value catches.
double DescriptionParser::NoteFrequency(const std::string& token) {
    if (token.empty()) throw std::invalid_argument("empty");
    const char letter = token[0];
    static const std::map<char, int> semis = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    auto s = semis.find(letter);
    // Only capital A to G start a note, and no decimal number begins with those, so the two forms
    // cannot be confused. Plain numbers come back unchanged.
    if (s == semis.end()) {
        std::size_t used = 0;
        const double v = std::stod(token, &used);
        if (used != token.size() || !std::isfinite(v)) throw std::invalid_argument(token);
        return v;
    }
    std::size_t i = 1;
    int semitone = s->second;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
        // An accidental may cross the octave: "Cb4" has semitone -1 and comes out as MIDI 59, the
        // same as "B3".
        semitone += token[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= token.size()) throw std::invalid_argument(token);
    std::size_t used = 0;
    // std::stoi reads a sign, which allows "C-1", MIDI 0. Adding `used` to the offset catches
    // leftovers such as the x in "A4x".
    const int octave = std::stoi(token.substr(i), &used);
    if (i + used != token.size() || octave < -1 || octave > 9) throw std::invalid_argument(token);
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Description DescriptionParser::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DescriptionError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as the origin, so errors name the file. Carriage returns kept by binary mode
    // do no harm, as the word split treats them as space.
    return ParseText(text.str(), path);
}

Description DescriptionParser::ParseText(const std::string& text, const std::string& origin) {
    // A fresh Parser for each call keeps sounds and line numbers of one text out of the next.
    return Parser(origin).Run(text);
}

}  // namespace tw::sfxgen
