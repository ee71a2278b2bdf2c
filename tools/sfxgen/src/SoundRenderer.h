#pragma once

#include <vector>

#include "SoundSpec.h"

namespace tw::sfxgen {

// Turns a sound's layers into a raw mono mix (not yet levelled).
class SoundRenderer {
  public:
    explicit SoundRenderer(int sampleRate) : sampleRate(sampleRate) {}
    std::vector<double> Render(const SoundSpec& sound) const;

  private:
    struct Event {
        double start;
        double freq;  // 0: follow the layer's freq curve
        double gate;
        double gain;
        double semitones;
        std::uint64_t seed;
    };

    std::vector<Event> Events(const LayerSpec& layer) const;
    double EventLength(const LayerSpec& layer, const Event& e) const;
    void RenderEvent(const LayerSpec& layer, const Event& e, std::vector<double>& out,
                     bool loop) const;

    int sampleRate;
};

}  // namespace tw::sfxgen
