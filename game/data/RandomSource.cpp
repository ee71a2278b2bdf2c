/*
 * Picks the running world's generator when there is one, else a process-wide static.
 */
#include "game/data/RandomSource.h"

#include "engine/core/Runtime.h"

namespace tw {

engine::Random& RandomSource::Get() {
    if (engine::Runtime::HasCurrent()) return engine::Runtime::Current().Rand();
    static engine::Random process;
    return process;
}

}  // namespace tw
