#pragma once

#include <vector>

#include "HouseDesc.h"
#include "SoundDesc.h"

namespace tw::sfxgen {

// Everything a description file defines, with `from`, `transpose` and `stretch` already applied.
struct Description {
    HouseDesc house;
    std::vector<SoundDesc> sounds;
};

}  // namespace tw::sfxgen
