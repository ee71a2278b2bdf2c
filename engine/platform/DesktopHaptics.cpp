/*
 * Replaces each light vibration with one fixed log line.
 */
#include "engine/platform/DesktopHaptics.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopHaptics::LightImpact() {
    Log::Line("Haptics: light impact");
}

}  // namespace engine
