#pragma once

#include <string>

namespace tw {

// One row of "fruit_list": a fruit kind's templates, sound, scale and juice.
class FruitConfig {
  public:
    int id = 0;        // a FRUIT_TYPE value
    std::string name;  // fruit and cut-animation template name
    int isboss = 0;
    std::string bosscreate;  // what a cut boss releases
    std::string effect;      // cut effect template
    int preload = 0;         // instances pooled at start-up
    int audio = 0;           // AUDIO_SFX
    float scale = 0;
    std::string juice;  // juice effect template, or "null" for none

    bool HasJuice() const { return juice != "null"; }
};

}  // namespace tw
