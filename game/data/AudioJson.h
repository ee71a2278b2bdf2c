#pragma once

#include <string>
#include <vector>

namespace tw {

// The "audio_list" table kept whole: sound ids (AUDIO_SFX values), clip names and volumes.
class AudioJson {
  public:
    std::vector<int> id;
    std::vector<std::string> file;
    std::vector<float> volume;
};

}  // namespace tw
