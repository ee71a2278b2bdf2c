#pragma once

#include "engine/core/Random.h"

namespace tw {

// The random source of data code: the running world's when there is one (so a seeded run
// replays), else one of the process.
class RandomSource {
  public:
    static engine::Random& Get();
};

}  // namespace tw
