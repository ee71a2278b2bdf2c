#pragma once

#include "LayerDesc.h"

namespace tw::sfxgen {

// A biquad (RBJ cookbook) or one-pole filter whose cutoff may move while it runs.
class Filter {
  public:
    Filter(FilterType type, double q, double sampleRate);
    void SetCutoff(double hz);
    double Process(double x);

  private:
    FilterType type;
    double q;
    double sampleRate;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double onePole = 0;
    double cutoff = -1;
};

}  // namespace tw::sfxgen
