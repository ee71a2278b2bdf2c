#pragma once

#include <cstdint>
#include <vector>

#include "Curve.h"
#include "FilterDesc.h"
#include "NoteDesc.h"

namespace tw::sfxgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Dust };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// One layer of a sound as written in the description; every time is in seconds.
struct LayerDesc {
    int line = 0;
    Wave wave = Wave::Sine;
    double at = 0.0;
    double len = -1.0;  // gate length of an event; < 0 means "attack + decay"
    double gate = 1.0;  // fraction of a note's length that is held
    Curve freq;
    Curve pitch;  // semitones added over each event
    std::vector<NoteDesc> notes;
    double notesEnd = 0.0;
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 0.0;
    double release = 0.02;
    double shape = 3.0;
    double gainDb = 0.0;
    double duty = 0.5;
    double density = 1500.0;
    double fmRatio = 0.0;
    Curve fmIndex;
    double amRate = 0.0;
    double amDepth = 0.0;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;
    double drive = 1.0;
    std::vector<FilterDesc> filters;
    int repeatCount = 1;
    double repeatEvery = 0.0;
    double repeatOver = 0.0;
    Ease ease = Ease::Linear;
    double jitter = 0.0;
    double fadeDb = 0.0;
    double stepSemitones = 0.0;
    double randomSemitones = 0.0;
    double randomDb = 0.0;
    std::uint64_t seed = 1;
};

}  // namespace tw::sfxgen
