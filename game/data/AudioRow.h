#pragma once

#include <string>

namespace tw {

// One row of "audio_list": a sound, its AUDIO_SFX id, clip name and volume.
class AudioRow {
  public:
    int id = 0;
    std::string file;
    float volume = 0;
};

}  // namespace tw
