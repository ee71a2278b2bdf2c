#pragma once

namespace tw {

// Registers the juicer, cut feedback and bonus level components for scene and template data.
void RegisterJuiceComponents();

}  // namespace tw
