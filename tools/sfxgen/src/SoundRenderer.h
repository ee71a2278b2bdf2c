#pragma once

#include <vector>

#include "SoundDesc.h"

namespace tw::sfxgen {

// Turns a sound's layers into a raw mono mix (not yet levelled).
class SoundRenderer {
  public:
    explicit SoundRenderer(int sampleRate) : sampleRate(sampleRate) {}
    std::vector<double> Render(const SoundDesc& sound) const;

  private:
    struct Event {
        double start;
        double freq;  // 0: follow the layer's freq curve
        double gate;
        double gain;
        double semitones;
        std::uint64_t seed;
    };

    std::vector<Event> Events(const LayerDesc& layer) const;
    double EventLength(const LayerDesc& layer, const Event& e) const;
    void RenderEvent(const LayerDesc& layer, const Event& e, std::vector<double>& out,
                     bool loop) const;

    int sampleRate;
};

}  // namespace tw::sfxgen
