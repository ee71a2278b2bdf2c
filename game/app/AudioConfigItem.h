#pragma once

#include <string>

namespace tw {

// One row of the audio table.
struct AudioConfigItem {
    int id = 0;
    std::string file;
    float volume = 1;
    // The clip's resource path, made once so that playing it builds no string.
    std::string path;
};

}  // namespace tw
