#pragma once

#include <vector>

#include "HouseSpec.h"
#include "SoundSpec.h"

namespace tw::sfxgen {

// Everything a description file defines, with `from`, `transpose` and `stretch` already applied.
struct Description {
    HouseSpec house;
    std::vector<SoundSpec> sounds;
};

}  // namespace tw::sfxgen
